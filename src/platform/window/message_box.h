#pragma once
// Message boxes of the start-up and of fatal errors. Texts are the game's (CP932); they are shown
// in an SDL message box, or written to stderr in UTF-8 when there is no display (headless runs,
// a machine without a desktop), so a failure is never silent. On stderr a box is one line,
// "caption: text" (line breaks inside become spaces), or just the one of the two that is not empty.
#include <string_view>

namespace advrun {

enum class MessageBoxStyle { kOk, kError };

// Blocks until the player closes the box.
void ShowMessageBox(std::string_view textCp932, std::string_view captionCp932,
                    MessageBoxStyle style = MessageBoxStyle::kOk);

// A printf-style error for the player (the movie player's failures): at most 1023 bytes of text,
// shown as an error box with an empty caption.
void ReportError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Headless runs send every message box to stderr.
void SetMessageBoxesToStderr(bool toStderr);

}  // namespace advrun
