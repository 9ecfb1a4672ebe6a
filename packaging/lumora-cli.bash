# bash completion for lumora-cli                             -*- shell-script -*-

_lumora_cli() {
  local cur prev words cword
  _init_completion || return

  # The command is the first word after the global options.
  local i command="" sub="" method=""
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --data-dir) ((i++)) ;;
      -*) ;;
      *)
        if [[ -z $command ]]; then
          command=${words[i]}
        elif [[ -z $sub ]]; then
          sub=${words[i]}
        fi
        ;;
    esac
  done

  case $prev in
    --data-dir)
      _filedir -d
      return
      ;;
    --settings)
      _filedir ini
      return
      ;;
    --format)
      case $sub in
        ziwei) COMPREPLY=($(compgen -W 'text json rtf svg' -- "$cur")) ;;
        *) COMPREPLY=($(compgen -W 'text json rtf' -- "$cur")) ;;
      esac
      return
      ;;
    --true-solar)
      # calendar pillars takes a longitude; for charts it is a switch
      [[ $command == calendar ]] && return
      ;;
    --sex)
      COMPREPLY=($(compgen -W 'male female' -- "$cur"))
      return
      ;;
    --cast)
      COMPREPLY=($(compgen -W 'time lifetime numbers characters coins' -- "$cur"))
      return
      ;;
    --by)
      COMPREPLY=($(compgen -W 'stem branch' -- "$cur"))
      return
      ;;
    --lesson)
      COMPREPLY=($(compgen -W 'day-hour day-god' -- "$cur"))
      return
      ;;
    --rule)
      COMPREPLY=($(compgen -W 'split leap' -- "$cur"))
      return
      ;;
    --dun)
      COMPREPLY=($(compgen -W 'yang yin' -- "$cur"))
      return
      ;;
    --ju)
      COMPREPLY=($(compgen -W '1 2 3 4 5 6 7 8 9' -- "$cur"))
      return
      ;;
    --date | --time | --name | --place | --longitude | --latitude | --question | \
      --flow-age | --zone | --flow | --flow-zone | --category | --years | --province | \
      --hexagram | --seed | --add | --difen | --guishen | --zhanshi | --birth-year | \
      --day | --hour | --general | --god | --year | --from | --to)
      return
      ;;
  esac

  local records_methods='bazi ziwei xming liuyao qimen jkj liuren'
  case $command in
    "")
      COMPREPLY=($(compgen -W '--data-dir --help bazi calendar chart iching liuren planets records' -- "$cur"))
      ;;
    calendar)
      if [[ -z $sub ]]; then
        COMPREPLY=($(compgen -W 'lunar solar terms pillars jd month ganzhi' -- "$cur"))
      else
        case $sub in
          lunar|terms|month) COMPREPLY=($(compgen -W '--exact --batch' -- "$cur")) ;;
          solar) COMPREPLY=($(compgen -W '--leap --exact --batch' -- "$cur")) ;;
          pillars) COMPREPLY=($(compgen -W '--lunar --leap --true-solar --late-zi --exact --batch' -- "$cur")) ;;
          *) COMPREPLY=($(compgen -W '--batch' -- "$cur")) ;;
        esac
      fi
      ;;
    chart)
      if [[ -z $sub ]]; then
        COMPREPLY=($(compgen -W 'bazi ziwei xming liuyao qimen jkj liuren --help' -- "$cur"))
      else
        local common='--date --time --lunar --leap --female --name --place --longitude
          --latitude --true-solar --settings --format --batch --help'
        local own=""
        case $sub in
          ziwei) own='--flow-age' ;;
          xming) own='--zone --flow --flow-zone' ;;
          liuyao) own='--question --hexagram --cast --by --seed --add' ;;
          qimen) own='--question --rule --ju --dun' ;;
          jkj) own='--question --difen --guishen' ;;
          liuren) own='--question --zhanshi --guishen --birth-year --lesson --day --hour --general --god' ;;
        esac
        COMPREPLY=($(compgen -W "$common $own" -- "$cur"))
      fi
      ;;
    iching)
      [[ -z $sub ]] && COMPREPLY=($(compgen -W '--list --help' -- "$cur"))
      ;;
    bazi)
      if [[ -z $sub ]]; then
        COMPREPLY=($(compgen -W 'flow reverse' -- "$cur"))
      elif [[ $sub == flow ]]; then
        COMPREPLY=($(compgen -W '--date --time --female --lunar --leap --true-solar
          --longitude --latitude --settings --year --all' -- "$cur"))
      else
        COMPREPLY=($(compgen -W '--from --to --first --exact' -- "$cur"))
      fi
      ;;
    liuren)
      if [[ -z $sub ]]; then
        COMPREPLY=($(compgen -W 'lessons' -- "$cur"))
      else
        COMPREPLY=($(compgen -W '--general' -- "$cur"))
      fi
      ;;
    planets)
      COMPREPLY=($(compgen -W '--settings --batch' -- "$cur"))
      ;;
    records)
      if [[ -z $sub ]]; then
        COMPREPLY=($(compgen -W 'list search export import' -- "$cur"))
      else
        case $sub in
          list)
            [[ $prev == list ]] && COMPREPLY=($(compgen -W "$records_methods" -- "$cur"))
            ;;
          search)
            if [[ $prev == search ]]; then
              COMPREPLY=($(compgen -W "$records_methods" -- "$cur"))
            else
              COMPREPLY=($(compgen -W '--name --name-exact --category --question --sex
                --years --province' -- "$cur"))
            fi
            ;;
          export | import)
            [[ $prev == "$sub" ]] && _filedir -d
            ;;
        esac
      fi
      ;;
  esac
} &&
  complete -F _lumora_cli lumora-cli

# ex: filetype=sh
