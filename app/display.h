#pragma once
// Whether the window has a display to open on, asked before Qt is: Qt ends
// a program that has none with an abort.
namespace lunaqir {

// True when the platform Qt will use needs no display (offscreen and the
// like), or an X server or Wayland compositor named by the environment
// accepts a connection. A display on another host counts as answering.
bool DisplayAnswers();

} // namespace lunaqir
