#pragma once
// Texts in the user's language. The English text is the source and stays what the English
// interface shows. Folders without Qt mark a text with TARVIK_TRANSLATE_NOOP, which lupdate
// reads as Qt's QT_TRANSLATE_NOOP, and look it up through the translator the program installs
// at start-up, where Qt is; with none installed every text is its English source.
#include <functional>
#include <string>

// lupdate -tr-function-alias QT_TRANSLATE_NOOP+=TARVIK_TRANSLATE_NOOP: the text, unchanged.
#define TARVIK_TRANSLATE_NOOP(context, text) text

namespace tarvik {

// The text for `source` in `context`, empty when there is none: the caller keeps the source.
using Translator = std::function<std::string(const char* context, const char* source)>;

// Once at start-up, before a second thread runs (the string table's texts are translated here,
// so that LoadString stays a plain read). An empty translator brings the English back.
void InstallTranslator(Translator translator);

// `source` (a NUL-terminated literal) in the chosen language. lupdate reads calls of it as
// QCoreApplication::translate (-tr-function-alias translate+=TranslateText).
std::string TranslateText(const char* context, const char* source);

} // namespace tarvik
