#pragma once
// The text routines the certificate windows and their layouts share: observation lines
// made one line, and observation lines widened to a justified width.
#include <string>
#include <string_view>

// Each carriage return and line feed among the first n characters of the text becomes a
// blank, n being its length without the leading and trailing blanks and control
// characters; nothing else changes (the text keeps its length and is not trimmed).
std::string RemoveQuebrasLinha(std::string_view Line);

// Widens the gaps between the words, one blank at a time from left to right, until the
// text is Largura characters long; the blanks left when the gaps run out all go in front
// of the text after the last gap. A text at least that long comes back cut to it, one
// without a blank unchanged.
std::string JustificaTexto(std::string_view Texto, int Largura);
