#pragma once
// The closing blocks the guides carry themselves (zentara ulvessa, cormeta, ordane and its
// edible page, tavessa, kelvara): the same fields from the same sources, each form its
// own places and a few rules of its own. A block is its map and its rules.
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Comum.h"

namespace guias {

struct TMapaRodape {
    TPosicao notas{}, serie{}, peso{}, quantidade{}, graus{};
    TPosicao pontoEmbarque{}, remetente{}, marca{}, consignatario{};
    // The brand taken from the report, where the form puts it elsewhere than a typed one.
    TPosicao marcaRelatorio{};
    TPosicao origem{}, rotuloSif{}, listaSif{}, embarcador{};
    // The transport, and the document's shipper beside it where the form prints one.
    TPosicao transporte{}, transporteEmbarcador{}, destino{};
    TPosicao horaLacre{}, numeroLacre{}, vias{};
    // The order's observation on this row and the next, 82 characters each.
    TPosicao observacao{};
    TPosicao local{}, dia{}, mes{}, ano{};
};

// The sender's and shipper's source without the transfer split: the document's (typed or
// first row) or the report's current row.
enum class TFonteGuia { Documento, Relatorio };
// The plant of origin without the transfer split: always the report's, only under
// "METODO_C", or none.
enum class TOrigemGuia { Relatorio, SoMetodoC, Nenhuma };
enum class TTransporteGuia { MeioTransporte, Rodoviario, RodoviarioPlaca };

struct TRegrasRodape {
    bool somaCol = false;  // every column moved by the window's Col
    const char* mascaraQuantidade = ",0.000";
    TFonteGuia remetente = TFonteGuia::Documento, embarcador = TFonteGuia::Documento;
    TOrigemGuia origem = TOrigemGuia::Relatorio;
    TTransporteGuia transporte = TTransporteGuia::RodoviarioPlaca;
    const char* prefixoSif = " ";
    bool reabreSif = false;        // Q_SIF closed and opened again, listed or not
    bool viasSoPositivo = true;    // the copies only when more than 0
    int cortaConsignatario = 0;    // a typed consignee cut to that many characters; 0: whole
    bool localComVirgula = false;  // "," after the city
    bool dataHoje = false;         // today, not the document's date
    const char* formatoAno = "yy";
};

// Prints the block with the totals given.
void ImprimeRodape(TCorridaGuia& c, const TMapaRodape& m, const TRegrasRodape& r, double peso, double quantidade);

// The guide of ordane, tavessa and kelvara: the general observation in pieces of `largura`
// at `coluna` after the items, the block with the page's totals, which moves the counter
// `avanco` rows before "CONTINUA...".
void ImprimeGuiaComPedacos(TF_CertificadoInspecao& w, TGuiaCompacta g, int largura, int coluna, const TMapaRodape& m,
                           const TRegrasRodape& r, int avanco);

}  // namespace guias
