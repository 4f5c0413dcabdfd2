// The document without fiscal validity of the invoiced-note list (members of
// TF_Nota_Faturada): one A4 page per note of key 0 whose category issues one, with its
// items and titles, shown in the preview; its notes become printed ("I") only when the
// clerk printed it from there.
#include <memory>

#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "edoc/reports/Pagina.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "platform/print/report/Report.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/U_Global.h"
#include "shell/dialogs/U_Preview.h"

namespace rep = print::report;
using edoc::pagina::Pagina;

// Builds the document once, as a report bound to Q_Doc, and later shows it and marks its notes.
// CriaDocumento has to run first, because MostraDocumento uses the queries and the report it
// creates. While the report prints, Q_Doc's current row decides the page: the header handler loads
// the logo and the detail handler reopens Q_Item and Q_Tit for that row's note. Marking comes last
// and depends on what the preview reports after it closes.
void TF_Nota_Faturada::CriaDocumento() {
    namespace sql = U_Nota_Faturada_sql;
    Q_Doc = NovaQuery(this, "Q_Doc", sql::Q_Doc);
    Q_Tit = NovaQuery(this, "Q_Tit", sql::Q_Tit);
    Q_Item = NovaQuery(this, "Q_Item", sql::Q_Item);
    documento_ = std::make_unique<rep::Report>();
    ppReport_Doc = documento_.get();

    rep::Report& r = *ppReport_Doc;
    r.SetTitle("Documento sem Valor Fiscal");
    r.SetDataSet(Q_Doc);
    db::DataSet* ds = Q_Doc;
    // Captions and fields of 8 points unless a call names its own.
    constexpr Pagina p(8, 8);
    // These two helpers bind the page object and the data set, so the calls below give just text
    // or field, position and width. The handlers set further down must not capture them or other
    // locals by reference, since they run after this method has returned.
    auto label = [&](rep::Band& b, const std::string& texto, double x, double y, double w, double t = 8,
                     bool negrito = false) { return &p.Rotulo(b, texto, x, y, w, t, negrito); };
    auto campo = [&](rep::Band& b, const char* field, double x, double y, double w, double t = 8,
                     const char* formato = nullptr, bool negrito = false) {
        return &p.Campo(b, ds, field, x, y, w, t, formato, negrito);
    };

    rep::Group& g = r.AddGroup("SEQUENCIAL_NOTA_SAIDA");
    // The group breaks on the note's key, so a new note starts a new page even when two notes
    // share a number.
    g.newPage = true;
    rep::Band& cab = g.header;
    cab.SetHeight(50);
    auto& logo = cab.Add<rep::Image>();
    logo.SetName("ppImage1");
    logo.SetLeft(0);
    logo.SetTop(0);
    logo.SetWidth(30);
    logo.SetHeight(18);
    // Kept as a plain pointer for ppReport_DocBeforePrint. The image belongs to the report's
    // header, so the pointer is good only as long as documento_ is.
    logoDoc_ = &logo;
    label(cab, "DOCUMENTO SEM VALOR FISCAL", 35, 1, 110, 12, true);
    label(cab, "Nº", 150, 1, 8, 9, true);
    // The layout is 190 wide, and the rightmost pieces end there: 158 + 32 here, 142 + 48 for the
    // plate, 152 + 38 for the total. A field that is widened needs its left edge moved too.
    campo(cab, "NUMERO", 158, 1, 32, 9, nullptr, true);
    label(cab, "Série", 150, 6, 10);
    campo(cab, "SERIE", 162, 6, 28);
    campo(cab, "RAZAO_SOCIAL_EMPRESA", 35, 8, 110, 9, nullptr, true);
    campo(cab, "ENDERECO_EMPRESA", 35, 13, 110);
    campo(cab, "CIDADE_EMPRESA", 35, 17, 70);
    campo(cab, "CEP_EMPRESA", 108, 17, 25);
    campo(cab, "FONE_EMPRESA", 135, 17, 55);
    label(cab, "Emissão:", 0, 24, 16);
    campo(cab, "DATA_EMISSAO", 16, 24, 25, 8, "dd/mm/yyyy");
    label(cab, "Saída:", 45, 24, 12);
    campo(cab, "DATA_SAIDA", 57, 24, 25, 8, "dd/mm/yyyy");
    label(cab, "Hora:", 85, 24, 10);
    campo(cab, "HORA_IMPRESSAO", 95, 24, 15);
    label(cab, "Cliente:", 0, 30, 16);
    campo(cab, "RAZAO_SOCIAL_CLIENTE", 16, 30, 110);
    campo(cab, "CGC_CLIENTE", 130, 30, 60);
    campo(cab, "CIDADE_CLIENTE", 16, 34, 110);
    label(cab, "Transportador:", 0, 40, 25);
    campo(cab, "RAZAO_SOCIAL_TRANSPORTADORA", 25, 40, 100);
    label(cab, "Placa:", 130, 40, 12);
    campo(cab, "PLACA_VEICULO", 142, 40, 48);
    cab.BeforePrint = [this](rep::Band&) { ppReport_DocBeforePrint(); };

    rep::Band& d = r.Detail();
    d.SetHeight(150);
    // Adds a full-width text block to the detail and returns its address, which the detail's
    // handler keeps in order to fill it note by note.
    auto memo = [&](const char* nome, double y, double h) {
        auto& m = d.Add<rep::Memo>();
        m.SetName(nome);
        m.SetLeft(0);
        m.SetTop(y);
        m.SetWidth(190);
        m.SetHeight(h);
        core::Font f;
        f.size = 8;
        m.SetFont(f);
        return &m;
    };
    label(d, "Produtos", 0, 0, 40, 9, true);
    // The blocks are stacked by hand: items take 5 to 95, the next caption sits at 97, titles take
    // 102 to 132 and the totals row starts at 135. Raising one height means moving whatever is
    // below it.
    rep::Memo* itens = memo("mmItens", 5, 90);
    label(d, "Títulos", 0, 97, 40, 9, true);
    rep::Memo* titulos = memo("mmTitulos", 102, 30);
    label(d, "Volumes:", 0, 135, 16);
    campo(d, "QUANTIDADE_VOLUMES", 16, 135, 15);
    label(d, "Peso Líquido:", 35, 135, 22);
    campo(d, "PESO_LIQUIDO", 57, 135, 25, 8, ",0.000");
    label(d, "Peso Bruto:", 85, 135, 20);
    campo(d, "PESO_BRUTO", 105, 135, 25, 8, ",0.000");
    label(d, "Total:", 140, 135, 12, 9, true);
    campo(d, "VALOR_TOTAL", 152, 135, 38, 9, ",0.00", true);
    // The note's items and titles, read for the note being printed.
    d.BeforePrint = [this, itens, titulos](rep::Band&) {
        // The key comes from the row Q_Doc stands on, so the report must already have moved to the
        // note whose detail is about to print.
        const std::int64_t nota = Q_Doc->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger();
        std::string texto;
        // Both queries are closed before the parameter changes and then opened again, so that
        // their rows belong to this note and not to the previous one.
        for (db::Query* q : {Q_Item, Q_Tit}) {
            q->Close();
            q->ParamByName("sequencial_nota")->SetAsInteger(nota);
            q->Open();
        }
        // The column widths asked for add up to 120 characters a line: 10 + 1 + 50 + 1 + 4 for
        // code, description and unit, then 12 + 14 + 14 + 14 for the figures. Columns line up only
        // in a font whose characters have equal width.
        for (Q_Item->First(); !Q_Item->Eof(); Q_Item->Next())
            texto += RetSpace(Q_Item->FieldByName("CODIGO_PRODUTO")->AsString(), 10) + " " +
                     RetSpace(Q_Item->FieldByName("DESCRICAO")->AsString(), 50) + " " +
                     RetSpace(Q_Item->FieldByName("UNIDADE")->AsString(), 4) +
                     RetRec(core::FormatFloat(",0.000", Q_Item->FieldByName("QUANTIDADE")->AsFloat()), 12) +
                     RetRec(core::FormatFloat(",0.000", Q_Item->FieldByName("PESO")->AsFloat()), 14) +
                     RetRec(core::FormatFloat(",0.0000", Q_Item->FieldByName("VALOR_UNITARIO")->AsFloat()), 14) +
                     RetRec(core::FormatFloat(",0.00", Q_Item->FieldByName("VALOR_TOTAL")->AsFloat()), 14) + "\n";
        // Set even when the note has no items, otherwise the text of the note before would still
        // be there.
        itens->SetLines(texto);
        // The same string is reused for the titles, and without this they would follow the items.
        texto.clear();
        for (Q_Tit->First(); !Q_Tit->Eof(); Q_Tit->Next())
            texto += RetSpace(Q_Tit->FieldByName("NUMERO_TITULO")->AsString(), 20) + " " +
                     Q_Tit->FieldByName("DATA_VENCIMENTO")->AsString() +
                     RetRec(core::FormatFloat(",0.00", Q_Tit->FieldByName("VALOR")->AsFloat()), 16) + "\n";
        titulos->SetLines(texto);
    };
}

// The logo is read once per window; a logo that cannot be read leaves the frame empty.
void TF_Nota_Faturada::ppReport_DocBeforePrint() {
    rep::Image* logo = logoDoc_;
    if (!logo || logoCarregado_) return;
    // Raised before the attempt, so a logo that fails to load is not tried again for every header.
    logoCarregado_ = true;
    try {
        std::unique_ptr<TBitmap> b = LogotipoEmpresa();
        if (b && !b->Empty()) logo->SetPicture(std::string(b->Bytes.begin(), b->Bytes.end()));
    } catch (...) {}
}

void TF_Nota_Faturada::MostraDocumento() {
    // Closed first so that Open reads the notes afresh, even if an earlier use left the query
    // open.
    Q_Doc->Close();
    // Closes the query on every way out, including the early return and an exception from the
    // preview.
    struct Fecha {
        db::Query* q;
        ~Fecha() { q->Close(); }
    } fecha{Q_Doc};
    Q_Doc->Open();
    auto* preview = ui::CreateForm<TF_Preview>(this);
    // Declared after fecha and so destroyed before it: the preview window goes first, while the
    // query its report reads is still open.
    struct Libera {
        TF_Preview* p;
        ~Libera() { ui::Free(p); }
    } libera{preview};
    preview->Execute(ppReport_Doc);
    // Asked while the window still exists, as libera frees it on return. Closing the preview
    // without printing leaves the notes as they were.
    if (!preview->Imprimiu()) return;
    MarcaDocumentoImpresso();
}

// The chosen notes (key 0 of KORVA.CLAUSULA_IN) of a category without fiscal validity.
void TF_Nota_Faturada::MarcaDocumentoImpresso() {
    // Created before the transaction, so the statement outlives it. Commit is reached only if
    // ExecSQL does not throw.
    auto marca = NovaQuery(U_Nota_Faturada_sql::MarcaDocImpresso);
    db::Transaction transacao(*marca->Database());
    marca->ExecSQL();
    transacao.Commit();
}
