#pragma once
// What the divination charts say about the program in their first line
// ("★排盘:Lumora周易软件(<web address>)") and the star-fate picture under its title.
namespace lumora {

// The program has no web site of its own yet: the address is the reserved
// example domain until one is chosen, kept short so that the Ziwei credit
// line still fits its block at age 120.
inline constexpr char kProductWebAddress[] = "lumora.example";

}  // namespace lumora
