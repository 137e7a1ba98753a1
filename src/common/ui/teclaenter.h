#pragma once
// Enter in a dialog whose fields are filled one after the other, as every such dialog of the
// program takes it, from its keyPressEvent or from an event filter on its fields.
#include <functional>

class QEvent;
class QWidget;

// Return, or Enter on the keypad, without Ctrl, Alt or Shift, pressed in `janela`: a focused
// push or tool button is pressed; any other control (check and radio buttons too) hands the
// focus on through `avancar` (the dialog's focusNextChild), a spin box first taking the number
// typed into it. True when `ev` was such a key press, now accepted; false for any other event,
// which then goes on as it would have.
bool EnterAvanca(QWidget* janela, QEvent* ev, const std::function<void()>& avancar);
