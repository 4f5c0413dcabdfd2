/*
 * Chooses the SQL text for printing trade bills, counts titles, and builds two reports, a credit
 * voucher and a list of pending stubs. The reports share a base class that owns the query and the
 * layout, reopens the data and fills the logo once. Each derived constructor takes the page header
 * the base has prepared and adds its own titles, columns and detail row. Opening a report must
 * come before printing it, and the result tells whether there are rows to print.
 */
#include "edoc/print/DocumentosNotas.h"

#include "edoc/print/U_eDocDocumentos.sql.h"
#include "edoc/reports/Pagina.h"
#include <vector>

#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"

namespace edoc::impressao {

namespace rep = print::report;

namespace {

using pagina::Fonte;

// Captions and fields of 7 points.
constexpr pagina::Pagina kPagina(7, 7);


// Sets the paper size and equal margins. The usable width is 197.3 mm in portrait and 284.3 mm in
// landscape, and the column positions in the two constructors below are counted against these
// figures.
void A4(rep::Report& r, bool paisagem) {
    r.Page().width = paisagem ? 297 : 210;
    r.Page().height = paisagem ? 210 : 297;
    r.Page().marginLeft = r.Page().marginTop = r.Page().marginRight = r.Page().marginBottom = 6.35;
}

// The second section formats negative amounts, so -12.5 prints as -12.50 with the sign in front.
const char* const kMoedaComSinal = "#,0.00;-#,0.00";

// Joins the lines of a stored query with line breaks between them and none at the end: "SELECT A"
// and "FROM B" become two lines of one text. An empty list gives an empty text.
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += (t.empty() ? "" : "\n") + l;
    return t;
}

}  // namespace

std::string SqlImpressaoDuplicata(db::DataSet& financeiros, const std::string& ramoAtividade) {
    namespace sql = U_eDocDocumentos_sql;
    // The branch is compared trimmed and in upper case, so " frig " counts as FRIG. For any other
    // branch the function returns at once, without moving the cursor of the invoices.
    const std::string ramo = core::UpperCase(core::Trim(ramoAtividade));
    if (ramo != "FRIG" && ramo != "SOAP") return Texto(sql::Q_Impressao_Duplicata);
    // Only the first invoice decides for the whole print, and the caller's cursor is left on it.
    // The invoice's own fields are tested first, which spares the count query below when they
    // already settle the choice.
    financeiros.First();
    if (financeiros.FieldByName("MARCHANT")->AsFloat() > 0 ||
        core::Trim(financeiros.FieldByName("DISTRIBUIR")->AsString()) == "C")
        return Texto(sql::Q_Duplicata_Marchant);
    // Counts by the load list of that first invoice: a QUANTIDADE of 1 or more selects the text
    // without titles, and 0 selects the method C text.
    auto q = NovaQuery(sql::Q_VerificaMarchant);
    q->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(financeiros.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger());
    q->Open();
    if (q->FieldByName("QUANTIDADE")->AsFloat() > 0) return Texto(sql::Q_DuplicataSemTitulo);
    return Texto(sql::Q_Impressao_Duplicata_MetodoC);
}

// The braces fill the struct by position, so the total must stay first and the open titles second,
// as the struct declares them.
TitulosChave9 TitulosEmAbertoChave9() {
    auto q = NovaQuery(U_eDocDocumentos_sql::TitulosEmAberto);
    q->Open();
    return {int(q->FieldByName("QTD")->AsInteger()), int(q->FieldByName("QTD_ABERTOS")->AsInteger())};
}

TRelatorioDocumento::TRelatorioDocumento(std::unique_ptr<db::Query> dados, const char* nomeImagem)
    : dados_(std::move(dados)), relatorio_(std::make_unique<rep::Report>()) {
    // The member is used here and not the parameter, which was emptied by the move in the
    // initializer list.
    relatorio_->SetDataSet(dados_.get());
    rep::Band& cab = relatorio_->PageHeader();
    cab.SetHeight(20);
    imagem_ = &cab.Add<rep::Image>();
    imagem_->SetName(nomeImagem);
    imagem_->SetLeft(0);
    imagem_->SetTop(0);
    imagem_->SetWidth(28);
    imagem_->SetHeight(16);
}

// The flag is raised before the logo is read, so a missing or unreadable logo is not tried again.
// While the image is hidden the flag stays down, and a later opening with the image visible still
// loads it.
bool TRelatorioDocumento::Abre() {
    dados_->Close();
    dados_->Open();
    if (imagem_->Visible() && !logoCarregado_) {
        logoCarregado_ = true;
        try {
            if (auto logo = LogotipoEmpresa(); logo && !logo->Empty())
                imagem_->SetPicture(std::string(logo->Bytes.begin(), logo->Bytes.end()));
        } catch (const std::exception&) {
            // The report prints without the logo.
        }
    }
    return !dados_->IsEmpty();
}

// Texts start at 32 mm because the base places a logo 28 mm wide at the left. The amount column
// ends at 150 + 47 = 197, the edge of the portrait page.
TVoucher::TVoucher() : TRelatorioDocumento(NovaQuery(U_eDocDocumentos_sql::QVoucher), "ppImage7") {
    rep::Report& r = *relatorio_;
    r.SetTitle("Voucher");
    A4(r, false);
    db::Query* q = dados_.get();
    rep::Band& cab = r.PageHeader();
    kPagina.Campo(cab, q, "NOME_EMPRESA", 32, 0, 130, 10).SetFont(Fonte(10, true));
    kPagina.Rotulo(cab, "VOUCHER DE CRÉDITO", 32, 6, 130, 12, true);
    kPagina.Rotulo(cab, "Cliente:", 32, 12, 14, 8, true);
    kPagina.Campo(cab, q, "NOME_CLIENTE", 47, 12, 120, 8);
    rep::Band& col = r.ColumnHeader();
    col.SetHeight(6);
    kPagina.Rotulo(col, "Nota de Devolução", 0, 1, 40, 8, true);
    kPagina.Rotulo(col, "Série", 42, 1, 14, 8, true);
    kPagina.Rotulo(col, "Nota de Saída", 58, 1, 34, 8, true);
    kPagina.Rotulo(col, "Série", 94, 1, 14, 8, true);
    kPagina.Rotulo(col, "Valor do Crédito", 150, 1, 47, 8, true).SetAlignment(rep::Align::Right);
    rep::Band& d = r.Detail();
    d.SetHeight(5);
    kPagina.Campo(d, q, "NUMERO_NOTA_ENTRADA", 0, 1, 40, 8);
    kPagina.Campo(d, q, "SERIE_NOTA_ENTRADA", 42, 1, 14, 8);
    kPagina.Campo(d, q, "NUMERO_NOTA_SAIDA", 58, 1, 34, 8);
    kPagina.Campo(d, q, "SERIE_NOTA_SAIDA", 94, 1, 14, 8);
    kPagina.Campo(d, q, "VALOR_VOUCHER", 150, 1, 47, 8, kMoedaComSinal).SetAlignment(rep::Align::Right);
}

// This hides the base Abre, which is not virtual. Through a reference to the base the call would
// reopen the data with whatever note was set last, so the voucher must be opened through its own
// type.
bool TVoucher::Abre(std::int64_t idNotaFiscal) {
    dados_->Close();
    dados_->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(idNotaFiscal);
    return TRelatorioDocumento::Abre();
}

TRelacaoCanhotos::TRelacaoCanhotos() : TRelatorioDocumento(NovaQuery(U_eDocDocumentos_sql::Q_Relatorio), "ppImage6") {
    rep::Report& r = *relatorio_;
    r.SetTitle("Relação de Canhotos");
    A4(r, true);
    db::Query* q = dados_.get();
    rep::Band& cab = r.PageHeader();
    kPagina.Rotulo(cab, "Relação de Canhotos", 32, 0, 150, 12, true);
    kPagina.Rotulo(cab, "Notas com canhoto assinado pendente", 32, 7, 150, 8);
    kPagina.Campo(cab, q, "USUARIO", 230, 0, 54, 7);
    rep::Band& col = r.ColumnHeader();
    col.SetHeight(6);
    // These positions and widths are repeated by hand in the detail fields below, and a column
    // moved here must be moved there too. The last one ends at 266 + 18 = 284, just inside the
    // landscape width.
    const struct {
        const char* titulo;
        double x, w;
    } colunas[] = {{"CNPJ", 0, 30},       {"Cliente", 31, 60},    {"Nota", 92, 16},     {"Série", 109, 9},
                   {"Emissão", 119, 18},  {"Valor", 138, 24},     {"Placa", 163, 16},   {"Romaneio", 180, 16},
                   {"Sit.", 197, 7},      {"Chave de Acesso", 205, 60}, {"Empresa", 266, 18}};
    for (const auto& c : colunas) {
        rep::Label& l = kPagina.Rotulo(col, c.titulo, c.x, 1, c.w, 7, true);
        // The amount's title stands over its figures, which keep to the right.
        if (std::string(c.titulo) == "Valor") l.SetAlignment(rep::Align::Right);
    }
    rep::Band& d = r.Detail();
    d.SetHeight(4.5);
    kPagina.Campo(d, q, "CNPJ_CLIENTE", 0, 0.5, 30);
    kPagina.Campo(d, q, "NOME_CLIENTE", 31, 0.5, 60);
    kPagina.Campo(d, q, "NUMERO_NOTA", 92, 0.5, 16);
    kPagina.Campo(d, q, "SERIE", 109, 0.5, 9);
    kPagina.Campo(d, q, "DATA_EMISSAO", 119, 0.5, 18, 7, "dd/mm/yyyy");
    kPagina.Campo(d, q, "VALOR_TOTAL", 138, 0.5, 24, 7, kMoedaComSinal).SetAlignment(rep::Align::Right);
    kPagina.Campo(d, q, "PLACA", 163, 0.5, 16);
    kPagina.Campo(d, q, "SEQUENCIAL_ROMANEIO", 180, 0.5, 16);
    kPagina.Campo(d, q, "SITUACAO", 197, 0.5, 7);
    // The access key has 44 digits, so it is set at 6 points instead of 7 to take less of its 60
    // mm box.
    kPagina.Campo(d, q, "CHAVE_ACESSO", 205, 0.5, 60, 6);
    kPagina.Campo(d, q, "NOME_EMPRESA", 266, 0.5, 18, 6);
}

}  // namespace edoc::impressao
