/*
 * Prints the payment protocol of a purchase invoice, one detail block per title. The constructor
 * lays out the block and binds it to a query that stays closed until Abre gives it the invoice
 * key. Before each block prints, AntesDoTitulo decides which of the shared elements show for that
 * title. ImprimeProtocoloPagamento runs the sequence: build, Abre, then the preview if there are
 * rows.
 */
#include "purchasing/prints/U_Relatorio_Protocolo_Pagamento.h"

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/prints/ElementosRelatorio.h"
#include "purchasing/prints/U_Relatorio_Protocolo_Pagamento.sql.h"
#include "shell/GlobalSessao.h"

namespace {

using print::report::Align;
using print::report::Band;
using compras_impressao::Campo;
using compras_impressao::Texto;

// Two sections, the second for negative values: 50 prints with two decimals, -50 prints the same
// digits in parentheses.
constexpr const char* kValor = "#,0.00;(#,0.00)";

print::report::Shape& Caixa(Band& b, double x, double y, double w, double h) {
    auto& s = b.Add<print::report::Shape>();
    s.SetShapeKind(print::report::Shape::Kind::Rectangle);
    s.SetBounds(x, y, w, h);
    return s;
}

}  // namespace

TF_Relatorio_Protocolo_Pagamento::TF_Relatorio_Protocolo_Pagamento(int codigoPais)
    : TF_Relatorio_Default("Protocolo de Pagamento") {
    protocolo_ = NovaQuery(U_Relatorio_Protocolo_Pagamento_sql::Q_Protocolo);
    // A plain pointer to the query that protocolo_ owns, valid as long as the report lives.
    Q_Protocolo = protocolo_.get();
    Relatorio().SetDataSet(Q_Protocolo);
    // Paraguay numbers its documents by the tax authority's mask.
    const bool paraguai = codigoPais == 5860;
    // The title mask ends in one more single-digit group than the invoice mask. With another
    // country, such as the default 1058, the title takes the bare "#;0;" and the invoice number
    // gets no mask.
    const char* numeroTitulo = paraguai ? "000-###-#######-#;0;" : "#;0;";
    const char* numeroNota = paraguai ? "000-###-#######;0;_" : "";

    Band& d = Relatorio().Detail();
    // The height sets the pagination: two blocks take 222, while a third would bring them to 333,
    // beyond the 297 mm of an A4 sheet. AntesDoTitulo counts on two per page, so a new height has
    // to keep that.
    d.SetHeight(111);
    Texto(d, "Vencimento:", 0, 2, 25, true);
    Campo(d, Q_Protocolo, "DATA_VENCIMENTO", 26, 2, 30, "dd/mm/yyyy", Align::Left, 11);
    Texto(d, "Chave:", 130, 2, 15, true);
    Campo(d, Q_Protocolo, "CHAVE", 146, 2, 40);
    Texto(d, "CNPJ:", 0, 9, 25, true);
    Campo(d, Q_Protocolo, "CNPJ_FORNECEDOR", 26, 9, 60);
    Texto(d, "Fornecedor:", 0, 15, 25, true);
    Campo(d, Q_Protocolo, "RAZAO_SOCIAL_FORNECEDOR", 26, 15, 160);
    Campo(d, Q_Protocolo, "FANTASIA_FORNECEDOR", 26, 20, 160);
    Campo(d, Q_Protocolo, "ENDERECO_FORNECEDOR1", 26, 25, 160);
    Campo(d, Q_Protocolo, "ENDERECO_FORNECEDOR2", 26, 30, 160);
    Texto(d, "Emissão:", 0, 37, 25, true);
    Campo(d, Q_Protocolo, "DATA_EMISSAO", 26, 37, 30, "dd/mm/yyyy");
    Texto(d, "Empresa:", 60, 37, 20, true);
    Campo(d, Q_Protocolo, "CODIGO_EMPRESA", 81, 37, 15);
    Texto(d, "Empresa Local", 100, 37, 28, true);
    Campo(d, Q_Protocolo, "CODIGO_EMPRESA_LOCAL", 129, 37, 15);
    Texto(d, "Banco:", 0, 43, 25, true);
    Campo(d, Q_Protocolo, "CODIGO_BANCO", 26, 43, 20);
    Texto(d, "Número Boleto:", 60, 43, 32, true);
    Campo(d, Q_Protocolo, "NUMERO_TITULO_BANCO", 93, 43, 60);
    Texto(d, "Título:", 0, 49, 25, true);
    Campo(d, Q_Protocolo, "TITULO", 26, 49, 50, numeroTitulo);
    Campo(d, Q_Protocolo, "CODIGO_ESPECIE", 80, 49, 20);
    Texto(d, "Valor:", 120, 49, 20, true);
    Campo(d, Q_Protocolo, "VALOR_TITULO", 140, 49, 46, kValor, Align::Right, 11);
    Texto(d, "Nota Entrada:", 0, 55, 25, true);
    Campo(d, Q_Protocolo, "NOTA_ENTRADA", 26, 55, 40, numeroNota);
    Campo(d, Q_Protocolo, "ESPECIE", 70, 55, 15);
    Texto(d, "Data Entrada:", 90, 55, 28, true);
    Campo(d, Q_Protocolo, "DATA_ENTRADA_NOTA", 119, 55, 30, "dd/mm/yyyy");
    Texto(d, "Categoria:", 0, 61, 25, true);
    Campo(d, Q_Protocolo, "CATEGORIA_NOTA", 26, 61, 100);
    Texto(d, "Valor Nota:", 120, 61, 20, true);
    Campo(d, Q_Protocolo, "VALOR_NOTA", 140, 61, 46, kValor, Align::Right);
    Texto(d, "Observações", 0, 66, 30, true);
    Campo(d, Q_Protocolo, "OBSERVACAO", 0, 71, 186);
    // From here on the elements are kept in members, because AntesDoTitulo switches them on and
    // off for each title.
    lblBanco = &Texto(d, "Banco:", 0, 77, 25, true);
    txtBanco = &Campo(d, Q_Protocolo, "BANCO_FAV", 26, 77, 80);
    lblAgencia = &Texto(d, "Agência:", 0, 82, 25, true);
    txtAgencia = &Campo(d, Q_Protocolo, "CODIGO_AGENCIA_FAV", 26, 82, 30);
    lblDigitoAgencia = &Texto(d, "Dígito:", 60, 82, 15, true);
    txtDigitoAgencia = &Campo(d, Q_Protocolo, "DIGITO_AGENCIA_FAV", 76, 82, 10);
    lblConta = &Texto(d, "Conta:", 0, 87, 25, true);
    txtConta = &Campo(d, Q_Protocolo, "CONTA_CORRENTE_FORNECEDOR_FAV", 26, 87, 30);
    lblDigitoConta = &Texto(d, "Dígito:", 60, 87, 15, true);
    txtDigitoConta = &Campo(d, Q_Protocolo, "DIGITO_CONTA_CORRENTE_FAV", 76, 87, 10);
    lblVendedor = &Texto(d, "Vendedor:", 100, 77, 22, true);
    txtVendedor = &Campo(d, Q_Protocolo, "NOME_VENDEDOR_FAV", 123, 77, 63);
    const char* assinaturas[] = {"Autorização", "Conferência", "Recepção"};
    // A step of 63 with boxes 60 wide leaves gaps of 3: the boxes start at 0, 63 and 126, and the
    // last ends at 186, the right edge of the block. The captions at y = 102 fall inside the
    // boxes, which run from 93 to 107.
    for (int i = 0; i < 3; ++i) {
        Caixa(d, i * 63, 93, 60, 14);
        Texto(d, assinaturas[i], i * 63, 102, 60, false, Align::Center);
    }
    ppLine1 = &d.Add<print::report::Shape>();
    // Ends at 110, just inside the band's height of 111.
    ppLine1->SetBounds(0, 109, 186, 1);
    d.BeforePrint = [this](Band&) { AntesDoTitulo(); };
}

TF_Relatorio_Protocolo_Pagamento::~TF_Relatorio_Protocolo_Pagamento() = default;

// Must run before the report is shown. It may be called again for another invoice, since it closes
// the query before binding the new key.
bool TF_Relatorio_Protocolo_Pagamento::Abre(std::int64_t sequencialNota) {
    Q_Protocolo->Close();
    Q_Protocolo->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(sequencialNota);
    Q_Protocolo->Open();
    // Restarts the count, so the first title of this invoice is again the first on its page.
    contagem_ = 0;
    return !Q_Protocolo->IsEmpty();
}

// Two titles to a page: the line parts the first from the second, the vendor and the bank
// account show only where the favoured party has them.
void TF_Relatorio_Protocolo_Pagamento::AntesDoTitulo() {
    // Runs 1, 2, 1, 2: from 0 it gives 0 % 2 + 1 = 1, then 1 % 2 + 1 = 2, then 2 % 2 + 1 = 1.
    contagem_ = contagem_ % 2 + 1;
    // Hidden under the second title of a pair. An invoice with a single title still gets the line,
    // as its count is 1.
    ppLine1->SetVisible(contagem_ != 2);
    const bool vendedor = !Q_Protocolo->FieldByName("NOME_VENDEDOR_FAV")->AsString().empty();
    // Set to true or false on every title, because the same elements serve all blocks: if they
    // were merely hidden, they would stay hidden for the next title that has a vendor.
    lblVendedor->SetVisible(vendedor);
    txtVendedor->SetVisible(vendedor);
    // The bank name alone decides for the bank, branch, account and both check digits, so the ten
    // elements appear or vanish together.
    const bool banco = !Q_Protocolo->FieldByName("BANCO_FAV")->AsString().empty();
    // The list names its element type because labels and data fields are different pointer types,
    // which a bare braced list could not combine.
    for (print::report::Element* e :
         std::initializer_list<print::report::Element*>{lblBanco, txtBanco, lblAgencia, txtAgencia, lblDigitoAgencia,
                                                        txtDigitoAgencia, lblConta, txtConta, lblDigitoConta,
                                                        txtDigitoConta})
        e->SetVisible(banco);
}

void ImprimeProtocoloPagamento(std::int64_t sequencialNota, int codigoPais) {
    TF_Relatorio_Protocolo_Pagamento protocolo(codigoPais);
    // Opens the query as well as testing it: the preview below depends on this call, and an
    // invoice without titles ends with the warning.
    if (!protocolo.Abre(sequencialNota)) {
        ui::MessageDlg(kSemProtocolo, ui::mtWarning, {ui::mbOK});
        return;
    }
    protocolo.Visualiza();
}
