/*
 * Serves the certificate and guide layouts before and while they print: it tells which kind of
 * products a document covers, stamps the document on the lots, and lays out product lines and
 * observations. The scope picks the SQL text. For an order, the parameters come from the current
 * row of Q_Relatorio, so that query must already stand on the wanted row. TipoProdutosCertificado
 * builds on TipoProdutosOuNenhum and turns its -1 into an abort.
 */
#include "loadlayouts/MolduraCertificado.h"

#include "loadlayouts/MolduraCertificado.sql.h"
#include "loadlayouts/RotinasCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace {

namespace sql = MolduraCertificado_sql;

std::unique_ptr<db::Query> QueryTipo(TF_CertificadoInspecao& Form, EscopoCertificado escopo) {
    if (escopo == EscopoCertificado::Selecao) return NovaQuery(sql::TipoProdutosSelecao);
    auto q = NovaQuery(sql::TipoProdutosPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")
        ->SetAsInteger(Form.Q_Relatorio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
    return q;
}

}  // namespace

int TipoProdutosOuNenhum(TF_CertificadoInspecao& Form, EscopoCertificado escopo) {
    auto q = QueryTipo(Form, escopo);
    q->Open();
    // Emptiness is tested before the field is read. Only the first row decides: COMESTIVEL 1 gives
    // 1 and another value gives 0, which leaves -1 free to mean no rows.
    if (q->IsEmpty()) return -1;
    return q->FieldByName("COMESTIVEL")->AsInteger() == 1 ? 1 : 0;
}

int TipoProdutosCertificado(TF_CertificadoInspecao& Form, EscopoCertificado escopo) {
    const int tipo = TipoProdutosOuNenhum(Form, escopo);
    if (tipo < 0) core::ShowAndAbort("Não há produtos para imprimir!", core::MsgKind::Error);
    return tipo;
}

std::string LetraDocumento(const TF_CertificadoInspecao& Form) {
    return Form.TervanRadioGroup1->ItemIndex() == 0 ? "G" : "C";
}

void CarimbaLotes(TF_CertificadoInspecao& Form, EscopoCertificado escopo, std::string_view etiqueta,
                  std::string_view etiquetaUpdate) {
    // A copy, because the tags are inserted into the lines and the shared SQL text must stay
    // untagged for the next stamp.
    std::vector<std::string> texto =
        escopo == EscopoCertificado::Selecao ? sql::CarimboLotesSelecao : sql::CarimboLotesProduto;
    auto marca = [](std::string& linha, std::string_view antes, std::string_view tag) {
        const std::size_t p = linha.find(antes);
        if (tag.empty() || p == std::string::npos) return;
        linha.insert(p + antes.size(), "/*" + std::string(tag) + "*/ ");
    };
    for (std::string& linha : texto) {
        marca(linha, "(SELECT ", etiqueta);
        marca(linha, "UPDATE ", etiquetaUpdate);
    }
    auto q = NovaQuery(texto);
    // These two parameters are bound for the order scope alone; the letter and the number below
    // are bound for both scopes.
    if (escopo == EscopoCertificado::Pedido) {
        q->ParamByName("SEQUENCIAL_PEDIDO")
            ->SetAsInteger(Form.Q_Relatorio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger());
        q->ParamByName("SEQUENCIAL_PRODUTO")
            ->SetAsInteger(Form.Q_Relatorio->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger());
    }
    // The letter is read from the radio group at each stamp, as the clerk left it.
    q->ParamByName("TIPO_DOCUMENTO")->SetAsString(LetraDocumento(Form));
    q->ParamByName("NUMERO_DOCUMENTO")->SetAsInteger(Form.NumeroDocumento);
    q->ExecSQL();
}

void ImprimeLinhaProduto(TF_CertificadoInspecao& Form, print::TRDprint& rd, int linha, const ColunasProduto& colunas,
                         int deslocamento, TotaisPagina& totais) {
    db::Query& r = *Form.Q_Relatorio;
    const double peso = r.FieldByName("PESO")->AsFloat();
    const double quantidade = r.FieldByName("QUANTIDADE")->AsFloat();
    rd.ImpF(linha, colunas.descricao + deslocamento, r.FieldByName("DESCRICAO")->AsString(), print::comp17);
    rd.ImpF(linha, colunas.peso + deslocamento, AlinhaDireita(core::FormatFloat(",0.000", peso), 15), print::comp17);
    rd.ImpF(linha, colunas.quantidade + deslocamento, AlinhaDireita(core::FormatFloat(",0.00", quantidade), 10),
            print::comp17);
    rd.ImpF(linha, colunas.natureza + deslocamento, r.FieldByName("NATUREZA_VOLUME")->AsString(), print::comp17);
    // The sums take the raw field values, not the rounded text just printed. Starting a page at
    // zero is up to the caller.
    totais.peso += peso;
    totais.quantidade += quantidade;
}

std::vector<std::string> PedacosObservacao(std::string_view texto, int largura) {
    std::vector<std::string> pedacos;
    // With a width of zero the loop below would never advance.
    if (largura <= 0) return pedacos;
    const int n = core::Length(texto);
    // Positions are 1-based: 25 characters at width 10 give chunks starting at 1, 11 and 21. A
    // chunk of blanks still adds an empty entry, so later chunks keep their row.
    for (int inicio = 1; inicio <= n; inicio += largura)
        pedacos.push_back(RemoveQuebrasLinha(core::Trim(core::Copy(texto, inicio, largura))));
    return pedacos;
}
