#pragma once
// Text and number utilities of the global library: padding for the dot-matrix
// layouts, accent removal, document-number formatting and URL encoding.
// Texts are UTF-8; widths, positions and counts are in characters.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

std::string SomenteNumeros(std::string_view texto);

// Only the blank character counts; tabs and line breaks stay.
std::string TiraEspacosDireita(std::string_view texto);
std::string TiraEspacosEsquerda(std::string_view texto);
std::string TiraEspacos(std::string_view texto);

// The pad is n minus the length of the text as given; the text itself goes trimmed.
// A longer text comes back trimmed and uncut.
std::string AlinhaDireita(std::string_view texto, int n);
std::string AlinhaEsquerda(std::string_view texto, int n);
std::string ZerosEsquerda(std::string_view texto, int n);

std::string ReplicaCaractere(char32_t caractere, int quantidade);
std::string ReplicaTexto(std::string_view texto, int quantidade);
std::string Espacos(int quantidade);
std::string SubstituiCaractere(std::string_view texto, char32_t antigo, char32_t novo);
// Removes `quantidade` characters from the 1-based position.
std::string RemoveTrecho(std::string_view texto, int posicao, int quantidade);

// Portuguese month names; a month outside 1..12 gives an empty text.
std::string MesExtenso(int mes);
std::string NomeMes(int mes);

struct TDataHoraDecodificada {
    std::uint16_t Ano = 0, Mes = 0, Dia = 0, Hora = 0, Minuto = 0, Segundo = 0, Milissegundo = 0;
    bool operator==(const TDataHoraDecodificada&) const = default;
};
TDataHoraDecodificada DecodificaDataHora(core::TDateTime dataHora);
core::TDateTime PrimeiroDiaMes(core::TDateTime data);

// round(valor * 10^decimais) / 10^decimais, ties to the even neighbour.
double ArredondaDecimais(int decimais, double valor);
// Half up on the fraction, so negatives are never rounded down (-2.5 gives -2).
std::int32_t ArredondaInteiro(core::Currency valor);
// "1.234,56" -> 1234.56 under a comma decimal separator; the default otherwise.
double TextoParaValor(std::string_view texto, double padrao);

// To plain ASCII for dot-matrix printers and fiscal texts (symbols included).
std::string RemoveAcentos(std::string_view texto);
// Only the accented Portuguese letters.
std::string RemoveAcentosLetras(std::string_view texto);

std::string FormataCGC15(std::string_view texto);
// Both format the digits of the text and write the result back into it; a text
// without digits raises EConvertError.
std::string FormataCNPJ(std::string& texto);
std::string FormataCPF(std::string& texto);

std::string RemoveSeparadoresCMC7(std::string_view texto);
std::string NomeArquivoValido(std::string_view texto);
std::string CodificaURL(std::string_view texto);
