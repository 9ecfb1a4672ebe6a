#pragma once
// What a dialog or menu needs of the window it belongs to: the message boxes
// to ask through and the window that parents them. Both are asked for at the
// moment of use, since a test may swap the message service after building.
class QWidget;

namespace lumora {

class MessageService;

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual MessageService& Messages() = 0;
  virtual QWidget* HostWindow() = 0;
};

}  // namespace lumora
