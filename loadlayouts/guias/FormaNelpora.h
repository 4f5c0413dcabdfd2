#pragma once
// Nelpora's guide form, which fendrix's guides print on too: fifteen item rows from row 12
// and the closing block on rows 27 to 39; the observation in pieces of 126 characters,
// the last one run on in "X".
#include <string>

#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Rodape.h"

#include <vector>

class TF_CertificadoInspecao;
namespace db {
class Query;
}
namespace print {
class TRDprint;
}

namespace guias {

inline constexpr int kPrimeiraNelpora = 12, kLinhasNelpora = 15, kPedacoNelpora = 126;
inline constexpr ColunasProduto kItemNelpora{5, 76, 96, 115};

// The official stamp's place holds "CARIMBO OFICIAL".
inline constexpr TMapaRodape kFormaNelpora{
    .notas = {27, 18},
    .serie = {27, 58},
    .peso = {27, 76},
    .quantidade = {27, 96},
    .graus = {27, 122},
    .pontoEmbarque = {29, 28},
    .remetente = {29, 84},
    .marca = {31, 28},
    .consignatario = {31, 84},
    .origem = {32, 35},
    .embarcador = {32, 86},
    .transporte = {34, 33},
    .destino = {34, 84},
    .horaLacre = {35, 35},
    .numeroLacre = {35, 84},
    .vias = {37, 74},
    .local = {39, 72},
    .dia = {39, 98},
    .mes = {39, 110},
    .ano = {39, 128},
};
// "DIVERSOS" for the destination stands two columns right of DESTINO's place.
inline constexpr int kColunaDestinoDiversos = 86;

// The text's first piece on the row at column 5 in [comp17], "X" appended up to 126 when
// shorter, trimmed and cleaned by RemoveChar; the piece is taken off the text.
void PedacoNelpora(print::TRDprint& rd, int linha, std::string& texto);

// ESTABELECIMENTO_ORIGEM of the report's row when not empty, else "S.I.F " and its SIF.
std::string OrigemOuSif(TF_CertificadoInspecao& w);
// A first row whose sender is "PIRELNA" ships as company 3 (its legal name, empty when
// there is none) by "FRIGORIFICO NELPORA LTDA".
void RemetentePirelna(TCorridaGuia& c);
// The query closed, its text the guide's own as one entry, and opened.
void ReabreRelatorio(db::Query& q, const std::vector<std::string>& texto);

}  // namespace guias
