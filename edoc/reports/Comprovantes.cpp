/*
 * Produces delivery receipts, followed by a traceability listing when their orders have one, and
 * separately a list of delivery stubs. A receipt is driven by an in-memory table with one row per
 * printed copy; as each row comes up, hooks rerun the detail queries for that row's note and range
 * of items. Laying the receipts out also puts their orders into key list 13, which the
 * traceability query reads, so the receipts have to be laid out first. The stub list empties the
 * same key list and refills it with notes.
 */
#include "edoc/reports/Comprovantes.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "edoc/reports/Comprovantes.sql.h"
#include "edoc/reports/Pagina.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Query.h"
#include "platform/print/InteractivePolicy.h"
#include "platform/print/PdfMerge.h"
#include "platform/print/Delivery.h"
#include "platform/print/PrintSession.h"
#include "platform/print/report/Report.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"

namespace pr = print::report;

// Cuts each note's items into chunks of `linhas`, one per receipt page, numbered from 1 within the
// note.
std::vector<TQuebraComprovante> QuebrasComprovante(int linhas) {
    std::vector<TQuebraComprovante> quebras;
    // Zero or less gives no chunks, and keeps the division below from dividing by zero.
    if (linhas <= 0) return quebras;
    auto q = NovaQuery(Comprovantes_sql::Q_ComprovanteNotas);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        const int itens = int(q->FieldByName("ITENS")->AsInteger());
        // Rounds up: 25 items at 10 a page give (25 + 9) / 10 = 3 chunks, with the ranges 1-10,
        // 11-20 and 21-30. The last range may run past the items. A note without items gives 0
        // chunks, so it gets no receipt.
        const int total = (itens + linhas - 1) / linhas;
        for (int k = 1; k <= total; ++k)
            quebras.push_back({q->FieldByName("ID_NOTA_FISCAL")->AsInteger(), k, total, k * linhas - (linhas - 1),
                               k * linhas});
    }
    return quebras;
}

namespace {

const char* const kQuantidade = "#,##0.###";
const char* const kPeso = "#,##0.000";
const char* const kDinheiro = "#,##0.00";

// Captions and fields of 9 points, every line 5 mm high.
constexpr edoc::pagina::Pagina kPagina(9, 9, 5);

}  // namespace

// `copias` leads and the four queries follow it: the hooks set in the constructor close them and
// open them again for the current copy. They have to stay in one place, since the report's fields
// hold pointers to them.
struct TComprovante::Dados {
    db::MemoryTable copias;  // two rows per chunk
    std::unique_ptr<db::Query> cabecalho = NovaQuery(Comprovantes_sql::Q_ComprovanteCabecalho);
    std::unique_ptr<db::Query> linhas = NovaQuery(Comprovantes_sql::Q_Comprovante);
    std::unique_ptr<db::Query> totais = NovaQuery(Comprovantes_sql::Q_ComprovanteTotais);
    std::unique_ptr<db::Query> titulos = NovaQuery(Comprovantes_sql::Q_ComprovanteTitulos);
    // Declared after the table and the queries, so it is destroyed before them, while its elements
    // still point at live data.
    std::unique_ptr<pr::Report> report;
    // Tells whether the copy being printed holds the note's last chunk. It reads the current row,
    // so it means something only while the report walks `copias`.
    bool ultima() const {
        return copias.FieldByName("QUEBRA")->AsInteger() == copias.FieldByName("QUEBRA_FINAL")->AsInteger();
    }
};

TComprovante::TComprovante(int linhas) : d_(std::make_unique<Dados>()) {
    const auto quebras = QuebrasComprovante(linhas);
    // With no chunks the report is never created, and Relatorio() returns null.
    if (quebras.empty()) return;
    Dados& d = *d_;
    d.copias.AddFieldDef("ID_NOTA_FISCAL", db::FieldType::Integer);
    d.copias.AddFieldDef("QUEBRA", db::FieldType::Integer);
    d.copias.AddFieldDef("QUEBRA_FINAL", db::FieldType::Integer);
    d.copias.AddFieldDef("INICIO", db::FieldType::Integer);
    d.copias.AddFieldDef("FIM", db::FieldType::Integer);
    d.copias.AddFieldDef("VIA", db::FieldType::String, 10);
    d.copias.AddFieldDef("COPIA", db::FieldType::Integer);
    d.copias.AddFieldDef("PAGINA", db::FieldType::String, 20);
    d.copias.Open();
    // Runs across all notes and never repeats. Two chunks give copies 1 to 4: chunk 1 twice, as
    // 1a. and 2a. Via, then chunk 2 twice.
    int copia = 0;
    for (const TQuebraComprovante& q : quebras)
        for (const char* via : {"1a. Via", "2a. Via"})
            d.copias.AppendRecord({q.idNotaFiscal, q.quebra, q.quebraFinal, q.inicio, q.fim, via, ++copia,
                                   "Pag. " + std::to_string(q.quebra) + "/" + std::to_string(q.quebraFinal)});
    d.copias.First();

    d.report = std::make_unique<pr::Report>();
    pr::Report& r = *d.report;
    r.SetTitle("Comprovante de Entrega");
    r.SetDataSet(&d.copias);
    // Every copy on its own page.
    pr::Group& g = r.AddGroup("COPIA");
    // The group goes by COPIA and not by note or chunk, because the two copies of a chunk
    // otherwise differ only in VIA and would fall into one group.
    g.newPage = true;

    // One row of `copias` is one detail band, so this band serves as the copy's heading, and the
    // items and titles hang below it as subdetails.
    pr::Band& titulo = r.Detail();
    titulo.SetHeight(34);
    kPagina.Rotulo(titulo, "COMPROVANTE DE ENTREGA", 0, 0, 100, 12, true);
    kPagina.Campo(titulo, &d.copias, "VIA", 120, 0, 30, 9, nullptr, true);
    kPagina.Campo(titulo, &d.copias, "PAGINA", 160, 0, 30).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(titulo, "Emitente:", 0, 7, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "EMITENTE", 22, 7, 110);
    kPagina.Rotulo(titulo, "Documento:", 135, 7, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "DOCUMENTO", 157, 7, 33);
    kPagina.Rotulo(titulo, "Cliente:", 0, 13, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "CLIENTE_DESCRICAO", 22, 13, 110);
    kPagina.Rotulo(titulo, "Emissão:", 135, 13, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "DATA_EMISSAO", 157, 13, 33).SetDisplayFormat("dd/mm/yyyy");
    kPagina.Campo(titulo, d.cabecalho.get(), "CLIENTE_ENDERECO1", 22, 19, 110);
    kPagina.Rotulo(titulo, "Pedido:", 135, 19, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "NUMERO_PEDIDO", 157, 19, 33);
    kPagina.Rotulo(titulo, "Categoria:", 0, 25, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "CATEGORIA", 22, 25, 80);
    kPagina.Rotulo(titulo, "Romaneio:", 135, 25, 20);
    kPagina.Campo(titulo, d.cabecalho.get(), "SEQUENCIAL_ROMANEIO", 157, 25, 33);
    // Loads the note's heading and totals for the bands that follow: the items' footer reads
    // `totais`, and the page footer reads both. A note without an order adds nothing to key list
    // 13.
    titulo.BeforePrint = [&d](pr::Band&) {
        const std::int64_t nota = d.copias.FieldByName("ID_NOTA_FISCAL")->AsInteger();
        d.cabecalho->Close();
        d.cabecalho->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(nota);
        d.cabecalho->Open();
        // The orders of the receipts, for the traceability of what was delivered.
        if (!d.cabecalho->IsEmpty() && !d.cabecalho->FieldByName("SEQUENCIAL_PEDIDO")->IsNull())
            InsereClausulaIn(13, Variant(d.cabecalho->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger()));
        d.totais->Close();
        d.totais->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(nota);
        d.totais->Open();
    };

    pr::SubDetail& itens = r.AddSubDetail(d.linhas.get());
    itens.header.SetHeight(6);
    kPagina.Rotulo(itens.header, "Código", 0, 0, 25, 9, true);
    kPagina.Rotulo(itens.header, "Descrição", 20, 0, 58, 9, true);
    kPagina.Rotulo(itens.header, "Un", 79, 0, 8, 9, true);
    kPagina.Rotulo(itens.header, "Qtde", 88, 0, 16, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(itens.header, "Peso", 105, 0, 20, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(itens.header, "Unitário", 126, 0, 18, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(itens.header, "ICMS ST", 145, 0, 20, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(itens.header, "Total", 166, 0, 24, 9, true).SetAlignment(pr::Align::Right);
    itens.detail.SetHeight(5);
    kPagina.Campo(itens.detail, d.linhas.get(), "CODIGO_PRODUTO", 0, 0, 19);
    kPagina.Campo(itens.detail, d.linhas.get(), "DESCRICAO", 20, 0, 58);
    kPagina.Campo(itens.detail, d.linhas.get(), "UNIDADE_MEDIDA", 79, 0, 8);
    kPagina.Campo(itens.detail, d.linhas.get(), "QUANTIDADE_VOLUMES", 88, 0, 16, 9, kQuantidade).SetAlignment(pr::Align::Right);
    kPagina.Campo(itens.detail, d.linhas.get(), "PESO", 105, 0, 20, 9, kPeso).SetAlignment(pr::Align::Right);
    kPagina.Campo(itens.detail, d.linhas.get(), "VALOR_UNITARIO", 126, 0, 18, 9, kDinheiro).SetAlignment(pr::Align::Right);
    kPagina.Campo(itens.detail, d.linhas.get(), "VALOR_ICMS_ST", 145, 0, 20, 9, kDinheiro).SetAlignment(pr::Align::Right);
    kPagina.Campo(itens.detail, d.linhas.get(), "VALOR_TOTAL", 166, 0, 24, 9, kDinheiro).SetAlignment(pr::Align::Right);
    // Opens the items of this chunk alone: the copies of chunk 3 at 10 a page bind INICIO 21 and
    // FIM 30.
    itens.BeforeOpen = [&d](pr::SubDetail&) {
        d.linhas->Close();
        d.linhas->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(d.copias.FieldByName("ID_NOTA_FISCAL")->AsInteger());
        d.linhas->ParamByName("INICIO")->SetAsInteger(int(d.copias.FieldByName("INICIO")->AsInteger()));
        d.linhas->ParamByName("FIM")->SetAsInteger(int(d.copias.FieldByName("FIM")->AsInteger()));
        d.linhas->Open();
    };
    itens.footer.SetHeight(12);
    // The dots and the first caption of the totals share the same spot; the hook below shows one
    // or the other, never both.
    auto& enchimento = kPagina.Rotulo(itens.footer, "...............", 0, 1, 60);
    auto& rotTotais = kPagina.Rotulo(itens.footer, "Itens:", 0, 1, 15, 9, true);
    auto& totItens = kPagina.Campo(itens.footer, d.totais.get(), "TOTAL_ITENS", 16, 1, 15);
    auto& rotQtd = kPagina.Rotulo(itens.footer, "Quantidade:", 60, 1, 27, 9, true);
    auto& totQtd = kPagina.Campo(itens.footer, d.totais.get(), "TOTAL_QUANTIDADE", 88, 1, 16, 9, nullptr, true);
    totQtd.SetAlignment(pr::Align::Right);
    totQtd.SetDisplayFormat(kQuantidade);
    auto& totPeso = kPagina.Campo(itens.footer, d.totais.get(), "TOTAL_PESO", 105, 1, 20, 9, nullptr, true);
    totPeso.SetAlignment(pr::Align::Right);
    totPeso.SetDisplayFormat(kPeso);
    auto& rotValor = kPagina.Rotulo(itens.footer, "Valor Geral:", 126, 6, 25, 9, true);
    auto& totValor = kPagina.Campo(itens.footer, d.totais.get(), "VALOR_GERAL", 150, 6, 40, 9, nullptr, true);
    totValor.SetAlignment(pr::Align::Right);
    totValor.SetDisplayFormat(kDinheiro);
    // Pages 1/3 and 2/3 end in dots, and only 3/3 shows the totals, which are those of the whole
    // note and not of the page.
    itens.footer.BeforePrint = [&d, &enchimento, &rotTotais, &totItens, &rotQtd, &totQtd, &totPeso, &rotValor,
                                &totValor](pr::Band&) {
        const bool ultima = d.ultima();
        enchimento.SetVisible(!ultima);
        for (pr::Element* e :
             std::vector<pr::Element*>{&rotTotais, &totItens, &rotQtd, &totQtd, &totPeso, &rotValor, &totValor})
            e->SetVisible(ultima);
    };

    pr::SubDetail& titulos = r.AddSubDetail(d.titulos.get());
    titulos.header.SetHeight(6);
    kPagina.Rotulo(titulos.header, "Título", 0, 0, 40, 9, true);
    kPagina.Rotulo(titulos.header, "Vencimento", 45, 0, 30, 9, true);
    kPagina.Rotulo(titulos.header, "Valor", 80, 0, 30, 9, true).SetAlignment(pr::Align::Right);
    titulos.detail.SetHeight(5);
    kPagina.Campo(titulos.detail, d.titulos.get(), "NUMERO_TITULO", 0, 0, 40);
    kPagina.Campo(titulos.detail, d.titulos.get(), "DATA_VENCIMENTO", 45, 0, 30).SetDisplayFormat("dd/mm/yyyy");
    kPagina.Campo(titulos.detail, d.titulos.get(), "VALOR", 80, 0, 30).SetAlignment(pr::Align::Right);
    titulos.BeforeOpen = [&d](pr::SubDetail&) {
        // Only the copies of the last chunk list the note's titles.
        d.titulos->Close();
        // Binding 0 in place of the note's key leaves the list empty on the earlier chunks. The
        // query is still opened, because the heading's hook asks it whether it has rows.
        d.titulos->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(d.ultima() ? d.copias.FieldByName("ID_NOTA_FISCAL")->AsInteger() : 0);
        d.titulos->Open();
    };
    titulos.header.BeforePrint = [&d](pr::Band& b) { b.SetVisible(!d.titulos->IsEmpty()); };

    // The payment receipt at the foot of each copy, for the companies that collect on delivery.
    pr::Band& rodape = r.PageFooter();
    rodape.SetHeight(24);
    auto& linha = rodape.Add<pr::Shape>();
    linha.SetBounds(0, 0, 190, 0);
    kPagina.Rotulo(rodape, "RECIBO", 0, 2, 40, 11, true);
    kPagina.Campo(rodape, d.cabecalho.get(), "DOCUMENTO_EMPRESA", 45, 2, 145).SetAlignment(pr::Align::Right);
    // The receipt's wording comes ready from the totals query; nothing is put together here.
    auto& recibo = rodape.Add<pr::Memo>();
    recibo.SetDataSet(d.totais.get());
    recibo.SetDataField("DADOS_RECIBO");
    recibo.SetBounds(0, 8, 190, 8);
    recibo.Font().size = 9;
    kPagina.Rotulo(rodape, "Data: ____/____/______    Assinatura: ________________________________", 0, 18, 190);
    // Reads the heading that the copy's detail band opened. Where IMPRIME_RECIBO is not 1, or the
    // note has no heading row, the foot is left out.
    rodape.BeforePrint = [&d](pr::Band& b) {
        b.SetVisible(!d.cabecalho->IsEmpty() && d.cabecalho->FieldByName("IMPRIME_RECIBO")->AsInteger() == 1);
    };
}

TComprovante::~TComprovante() = default;

// Null when there was nothing to print; otherwise the report belongs to this object and ends with
// it.
pr::Report* TComprovante::Relatorio() { return d_->report.get(); }

namespace {

// The slaughter records behind the receipts' orders (key list 13, filled as the receipts were
// laid out), on pages of their own after them; null when there are none.
struct TRastreabilidade {
    // The query is declared first, so that the report bound to it is destroyed first.
    std::unique_ptr<db::Query> linhas = NovaQuery(Comprovantes_sql::Q_ComprovanteRastreabilidade);
    pr::Report report;
};

// Call it only after the receipts have been laid out, since the query reads the list as it stands
// at that moment.
std::unique_ptr<TRastreabilidade> Rastreabilidade() {
    auto d = std::make_unique<TRastreabilidade>();
    d->linhas->Open();
    if (d->linhas->IsEmpty()) return nullptr;
    // Stays valid after the return: moving the unique_ptr hands over the object without changing
    // its address.
    db::Query* q = d->linhas.get();
    pr::Report& r = d->report;
    r.SetTitle("Comprovante de Entrega - Rastreabilidade");
    r.SetDataSet(q);
    pr::Group& g = r.AddGroup("CLIENTE");
    // A client whose rows run on to another page gets the heading and the column captions again
    // there.
    g.reprintHeader = true;
    g.header.SetHeight(26);
    auto& logo = g.header.Add<pr::Image>();
    logo.SetBounds(0, 0, 30, 14);
    // The company's logo, read once for the block.
    try {
        if (std::unique_ptr<TBitmap> b = LogotipoEmpresa(); b && !b->Empty())
            logo.SetPicture(std::string(b->Bytes.begin(), b->Bytes.end()));
    } catch (...) {
        // Without a logo the block still prints.
    }
    kPagina.Rotulo(g.header, "RASTREABILIDADE", 35, 2, 120, 12, true);
    kPagina.Rotulo(g.header, "Cliente:", 0, 15, 20, 9, true);
    kPagina.Campo(g.header, q, "CLIENTE", 22, 15, 168);
    kPagina.Rotulo(g.header, "Espécie", 0, 21, 22, 9, true);
    kPagina.Rotulo(g.header, "Seq. Abate", 23, 21, 20, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(g.header, "Abate", 46, 21, 20, 9, true);
    kPagina.Rotulo(g.header, "Produto", 67, 21, 55, 9, true);
    kPagina.Rotulo(g.header, "Qtde", 122, 21, 12, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(g.header, "Peso", 135, 21, 18, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(g.header, "Unitário", 154, 21, 16, 9, true).SetAlignment(pr::Align::Right);
    kPagina.Rotulo(g.header, "Valor", 171, 21, 19, 9, true).SetAlignment(pr::Align::Right);
    pr::Band& b = r.Detail();
    b.SetHeight(5);
    // The fields repeat the left edges of the captions in the group heading; a column moved here
    // has to move there too.
    kPagina.Campo(b, q, "ESPECIE", 0, 0, 22);
    kPagina.Campo(b, q, "SEQUENCIA_ABATE", 23, 0, 20).SetAlignment(pr::Align::Right);
    kPagina.Campo(b, q, "DATA_ABATE", 46, 0, 20).SetDisplayFormat("dd/mm/yyyy");
    kPagina.Campo(b, q, "DESCRICAO_PRODUTO", 67, 0, 55);
    kPagina.Campo(b, q, "QUANTIDADE", 122, 0, 12, 9, kQuantidade).SetAlignment(pr::Align::Right);
    kPagina.Campo(b, q, "PESO", 135, 0, 18, 9, kPeso).SetAlignment(pr::Align::Right);
    kPagina.Campo(b, q, "VALOR_UNITARIO", 154, 0, 16, 9, kDinheiro).SetAlignment(pr::Align::Right);
    kPagina.Campo(b, q, "VALOR", 171, 0, 19, 9, kDinheiro).SetAlignment(pr::Align::Right);
    q->First();
    return d;
}

std::string LeArquivo(const std::string& caminho) {
    // Binary mode, because a PDF's bytes must not go through line-end conversion. A file that
    // cannot be opened gives an empty string.
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace

void imprimeComprovante(int linhas, bool visualiza, print::PrintSink* sink) {
    TComprovante comprovante(linhas);
    pr::Report* r = comprovante.Relatorio();
    if (!r) return;
    if (visualiza) {
        MostraPreview(r);
        // Asked for only after the receipts' preview, which lays them out and so fills key list
        // 13.
        if (auto rastreabilidade = Rastreabilidade()) MostraPreview(&rastreabilidade->report);
        return;
    }
    // Laying the receipts out collects their orders, which the traceability reads after.
    std::string pdf = r->ToPdf();
    if (auto rastreabilidade = Rastreabilidade()) {
        // The merge works on files, so both parts are written out, together with an empty file
        // that receives the result. The order in the braces puts the receipts ahead of the
        // traceability, and the merged content then replaces what is delivered.
        const std::string receitas = print::WritePrivateFile("comprovantes", "pdf", pdf);
        const std::string abates = print::WritePrivateFile("rastreabilidade", "pdf", rastreabilidade->report.ToPdf());
        const std::string junto = print::WritePrivateFile("comprovantes-rastreabilidade", "pdf", std::string());
        print::MergePdfs({receitas, abates}, junto);
        pdf = LeArquivo(junto);
    }
    // Holds the session's sink by shared ownership until the delivery below is done; with a
    // caller's sink it stays null and is not used.
    std::shared_ptr<print::PrintSink> held = sink ? nullptr : print::Session().Sink();
    (sink ? *sink : *held).DeliverPdf(pdf, r->Title(), {true, {}, r->Printer()});
}

int imprimeCanhotos(bool visualiza, print::PrintSink* sink) {
    // The list may still hold the orders of receipts laid out earlier; here it has to hold notes.
    LimpaClausulaIn(13);
    {
        auto notas = NovaQuery(Comprovantes_sql::NotasSelecionadas);
        notas->Open();
        for (notas->First(); !notas->Eof(); notas->Next())
            InsereClausulaIn(13, Variant(notas->Fields(0)->AsInteger()));
    }
    auto canhotos = NovaQuery(Comprovantes_sql::Q_Canhotos);
    canhotos->Open();
    // Nothing to print gives 0, without a message here.
    if (canhotos->IsEmpty()) return 0;
    int quantos = 0;
    // Counted by walking the rows, so the query has to go back to the first one before the report
    // reads it.
    for (canhotos->First(); !canhotos->Eof(); canhotos->Next()) ++quantos;
    canhotos->First();
    pr::Report r;
    r.SetTitle("Relação de Canhotos");
    r.SetDataSet(canhotos.get());
    pr::Group& g = r.AddGroup("SEQUENCIAL_ROMANEIO");
    g.header.SetHeight(8);
    kPagina.Rotulo(g.header, "Romaneio:", 0, 1, 25, 11, true);
    kPagina.Campo(g.header, canhotos.get(), "SEQUENCIAL_ROMANEIO", 26, 1, 40, 9, nullptr, true);
    pr::Band& b = r.Detail();
    // The frame is 32 high, which leaves 2 mm between one stub and the next.
    b.SetHeight(34);
    auto& caixa = b.Add<pr::Shape>();
    caixa.SetShapeKind(pr::Shape::Kind::Rectangle);
    caixa.SetBounds(0, 0, 190, 32);
    caixa.SetGray(0);
    kPagina.Rotulo(b, "NF-e", 2, 2, 15, 11, true);
    kPagina.Campo(b, canhotos.get(), "SERIE_TEXTO", 2, 8, 35);
    kPagina.Campo(b, canhotos.get(), "NUMERO_TEXTO", 2, 13, 35, 9, nullptr, true);
    auto& barras = b.Add<pr::BarcodeElement>();
    barras.SetSymbology(print::Symbology::Code128);
    barras.SetDataSet(canhotos.get());
    barras.SetDataField("CHAVE_ACESSO");
    barras.SetBounds(40, 2, 110, 12);
    kPagina.Rotulo(b, "DATA DE RECEBIMENTO", 40, 16, 50, 7);
    kPagina.Rotulo(b, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", 95, 16, 90, 7);
    kPagina.Campo(b, canhotos.get(), "CPF_CNPJ_DEST", 2, 25, 40);
    kPagina.Rotulo(b, "PEDIDO:", 45, 25, 15, 8, true);
    kPagina.Campo(b, canhotos.get(), "NUMERO_PEDIDO", 61, 25, 20);
    kPagina.Rotulo(b, "AGENTE:", 82, 25, 15, 8, true);
    kPagina.Campo(b, canhotos.get(), "AGENTE", 98, 25, 15);
    kPagina.Rotulo(b, "COBRANÇA:", 114, 25, 20, 8, true);
    kPagina.Campo(b, canhotos.get(), "COBRANCA", 135, 25, 53);
    kPagina.Rotulo(b, "R$", 160, 19, 8, 8, true);
    kPagina.Campo(b, canhotos.get(), "VALOR_TOTAL", 168, 19, 20, 9, nullptr, true).SetAlignment(pr::Align::Right);
    if (visualiza) MostraPreview(&r);
    else r.Print(sink);
    // The number of stubs laid out, the same for a preview as for print.
    return quantos;
}
