#pragma once
// Key codes delivered to controls: letters and digits as their upper-case ASCII codes.
namespace zubrel::keys {
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
// Ctrl+Z: the control code it types
inline constexpr int Undo = 26;
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Delete = 46;
// Added to a letter typed with Shift held: Shift+N is 'N' | Shift.
inline constexpr int Shift = 0x100;
}  // namespace zubrel::keys
