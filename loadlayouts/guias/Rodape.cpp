/*
 * Prints a guide's closing block from a map of places and a set of rules, so that forms differ by
 * data instead of by code. Values come from the window's edits, the report's current row and the
 * document data held by the run. The transfer check box switches several fields to their typed
 * edits, ahead of the rules' choice of source. ImprimeGuiaComPedacos plugs this block and an
 * observation printer into a compact guide as hooks, then runs it.
 */
#include "loadlayouts/guias/Rodape.h"

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace guias {

void ImprimeRodape(TCorridaGuia& c, const TMapaRodape& m, const TRegrasRodape& r, double peso, double quantidade) {
    TF_CertificadoInspecao& w = c.w;
    auto imp = [&](TPosicao p, const std::string& texto, print::TTipoFonte fonte = print::comp17) {
        // Row 0 in the map or an empty text prints nothing. The window's Col is read at each call,
        // so a change to it during the block would shift the later fields.
        if (p.linha > 0 && !texto.empty()) c.Imp(p.linha, p.coluna + (r.somaCol ? w.Col : 0), texto, fonte);
    };
    const bool transferencia = w.CheckBox2->Checked();
    imp(m.notas, Notas(w));
    imp(m.serie, w.edSerie->Text());
    imp(m.peso, Peso(peso));
    imp(m.quantidade, Quantidade(quantidade, r.mascaraQuantidade, 9));
    imp(m.graus, w.edGrau1->Text() + " " + w.edGrau2->Text());
    imp(m.pontoEmbarque, DigitadoOuRelatorio(w, w.edtPontoEmbarque, "PONTO_EMBARQUE"));
    // The transfer edit wins over r.remetente and has no fallback: left empty, it prints no
    // sender.
    imp(m.remetente, transferencia                          ? w.edtRemetente->Text()
                     : r.remetente == TFonteGuia::Relatorio ? Campo(w, "REMETENTE")
                                                            : c.doc.remetente);
    // Only one of the two places is used: the report's own place needs both a row in the map and
    // no transfer.
    if (transferencia || m.marcaRelatorio.linha == 0) imp(m.marca, DigitadoOuRelatorio(w, w.edtMarca, "MARCA"));
    else imp(m.marcaRelatorio, Campo(w, "MARCA"));
    std::string consignatario = Consignatario(w, c.doc.consignatario);
    // The test looks at the edit, but the cut applies to the text Consignatario returned.
    if (r.cortaConsignatario > 0 && !w.edit_consignatario->Text().empty())
        consignatario = core::Copy(consignatario, 1, r.cortaConsignatario);
    imp(m.consignatario, consignatario);
    // Without a transfer, Nenhuma prints no origin, and neither does SoMetodoC when MetodoC() is
    // false.
    if (transferencia) imp(m.origem, w.edtEstabelecimentoOrigem->Text());
    else if (r.origem == TOrigemGuia::Relatorio || (r.origem == TOrigemGuia::SoMetodoC && MetodoC()))
        imp(m.origem, OrigemRelatorio(w));
    imp(m.rotuloSif, "S.I.F.");
    // Closing before opening runs the query again instead of reusing rows already fetched. With
    // reabreSif and no list place, that is all this step does.
    if (m.listaSif.linha > 0 || r.reabreSif) {
        db::Query& sif = *w.Q_SIF;
        sif.Close();
        sif.Open();
        if (m.listaSif.linha > 0 && !sif.IsEmpty()) {
            // Col serves as the running offset of the list, 5 columns per entry: from Col 0 and a
            // list column of 40, entries start at 40, 45 and 50. It is restored afterwards, or the
            // fields below would move when somaCol is set.
            const int col = w.Col;
            for (sif.First(); !sif.Eof(); sif.Next()) {
                c.Imp(m.listaSif.linha, m.listaSif.coluna + w.Col, r.prefixoSif + sif.FieldByName("SIF")->AsString());
                w.Col += 5;
            }
            w.Col = col;
        }
    }
    imp(m.embarcador, transferencia                           ? w.edtEmbarcador->Text()
                      : r.embarcador == TFonteGuia::Relatorio ? Campo(w, "EMBARCADOR")
                                                              : c.doc.embarcador);
    switch (r.transporte) {
        case TTransporteGuia::MeioTransporte: imp(m.transporte, Campo(w, "MEIO_TRANSPORTE")); break;
        case TTransporteGuia::Rodoviario:
            imp(m.transporte, "RODOVIARIO");
            // The shipper here is the document's even in a transfer, unlike the embarcador field
            // above.
            imp(m.transporteEmbarcador, c.doc.embarcador);
            break;
        case TTransporteGuia::RodoviarioPlaca: imp(m.transporte, "RODOVIARIO - " + Campo(w, "PLACA_VEICULO")); break;
    }
    imp(m.destino, Destino(w));
    imp(m.horaLacre, HoraLacre(w));
    imp(m.numeroLacre, Campo(w, "NUMERO_LACRE"));
    imp(m.vias, Vias(w, r.viasSoPositivo));
    if (m.observacao.linha > 0) {
        const std::string obs = Campo(w, "OBSERVACAO_CERTIFICADO");
        if (!core::Trim(obs).empty()) {
            imp(m.observacao, TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(obs, 1, 82))));
            // The second row starts at character 83 whatever trimming did to the first. A text of
            // 200 characters prints 1 to 82 and 83 to 164, and the remainder is not printed.
            const std::string resto = core::Copy(obs, 83, core::Length(obs));
            if (!core::Trim(resto).empty())
                imp({m.observacao.linha + 1, m.observacao.coluna},
                    TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(resto, 1, 82))));
        }
    }
    const core::TDateTime data = r.dataHoje ? core::Date() : c.doc.data;
    imp(m.local, AlinhaDireita(Campo(w, "CIDADE") + (r.localComVirgula ? "," : ""), 24), print::normal);
    imp(m.dia, core::FormatDateTime("dd", data), print::normal);
    imp(m.mes, MesExtenso(DecodificaDataHora(data).Mes), print::normal);
    imp(m.ano, core::FormatDateTime(r.formatoAno, data), print::normal);
}

void ImprimeGuiaComPedacos(TF_CertificadoInspecao& w, TGuiaCompacta g, int largura, int coluna, const TMapaRodape& m,
                           const TRegrasRodape& r, int avanco) {
    // m and r are captured by reference, which holds because the guide runs before this function
    // returns; the hook must not be kept longer. The counter moves only after the block is
    // printed, and g is a copy, so the caller's guide keeps its own hooks.
    g.rodape = [&m, &r, avanco](TCorridaGuia& c) {
        ImprimeRodape(c, m, r, c.totais.peso, c.totais.quantidade);
        c.linha += avanco;
    };
    g.observacao = [largura, coluna](TCorridaGuia& c) {
        PedacosComAsteriscos(c, ObservacaoGeral(c.w), largura, coluna);
    };
    ImprimeGuiaCompacta(w, g);
}

}  // namespace guias
