/*
 * Holds the helpers for printing on one guide form: cutting the observation into fixed-width rows,
 * choosing the origin text, replacing sender and shipper for one particular sender, and reopening
 * a query on new SQL. They keep no state between calls; their effects land in the caller's string,
 * the run's document data or the query passed in.
 */
#include "loadlayouts/guias/FormaNelpora.h"

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/certificates/CertificadoNelpora.sql.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace guias {

void PedacoNelpora(print::TRDprint& rd, int linha, std::string& texto) {
    const int tamanho = core::Length(texto);
    // With 300 characters, two calls print 126 each and the third pads the remaining 48 with 78
    // "X", after which the text is empty.
    if (tamanho < kPedacoNelpora) texto += ReplicaCaractere(U'X', kPedacoNelpora - tamanho);
    rd.ImpF(linha, kItemNelpora.descricao,
            TF_CertificadoInspecao::RemoveChar(core::Trim(core::Copy(texto, 1, kPedacoNelpora))), print::comp17);
    texto = core::Copy(texto, kPedacoNelpora + 1, core::Length(texto));
}

std::string OrigemOuSif(TF_CertificadoInspecao& w) {
    const std::string origem = Campo(w, "ESTABELECIMENTO_ORIGEM");
    return !origem.empty() ? origem : "S.I.F " + Campo(w, "SIF");
}

void RemetentePirelna(TCorridaGuia& c) {
    // The empty check comes first, so REMETENTE is not read from a report without rows.
    if (c.w.Q_Relatorio->IsEmpty() || Campo(c.w, "REMETENTE") != "PIRELNA") return;
    auto q = NovaQuery(CertificadoNelpora_sql::RazaoSocialPirelna);
    q->Open();
    c.doc.remetente = q->IsEmpty() ? std::string() : q->FieldByName("RAZAO_SOCIAL")->AsString();
    c.doc.embarcador = "FRIGORIFICO NELPORA LTDA";
}

void ReabreRelatorio(db::Query& q, const std::vector<std::string>& texto) {
    q.Close();
    q.SQL().Clear();
    std::string uma;
    for (const std::string& linha : texto) uma += (uma.empty() ? "" : "\n") + linha;
    q.SQL().Add(uma);
    q.Open();
}

}  // namespace guias
