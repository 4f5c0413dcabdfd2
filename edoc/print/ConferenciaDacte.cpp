// The DACTE conference and manual CT-e reports (A4 portrait, margins 6.35 mm, in mm from
// the band's top left): a header with the issuer, the document's identity and the page
// label; the parties, the service and its values, the cargo, insurance and driver; then
// the documents, the components of the service value with the rate, and the vehicles.
#include "edoc/print/ConferenciaDacte.h"

#include <memory>

#include "edoc/print/U_eDocImpressao.sql.h"
#include "edoc/reports/Pagina.h"
#include "platform/db/Field.h"
#include "shell/GlobalSessao.h"

namespace edoc::impressao {

namespace rep = print::report;

namespace {

using pagina::Fonte;
using pagina::Linha;

// Captions of 6 points, fields of 8.
constexpr pagina::Pagina kPaginaDacte(6, 8);

// The 0 before the point keeps a digit for amounts under one, so 0.5 prints as 0.50 and not as
// .50. The same pattern serves the rate and reduction percentages of the ICMS row, which therefore
// print without a percent sign.
constexpr const char* kMoeda = "#,0.00";

// A title over its value.
void Par(rep::Band& b, db::DataSet* ds, const char* titulo, const char* campo, double x, double y, double w,
         const char* formato = nullptr) {
    kPaginaDacte.Rotulo(b, titulo, x, y, w, 5);
    // The value starts 2.6 mm below the top of its title and overrides the page's 8 points with 7,
    // so that a pair fits the 7 mm row step used in Monta. A pair at y = 14 has its value at 16.6,
    // and the next row begins at 21 or later.
    auto* t = &kPaginaDacte.Campo(b, ds, campo, x, y + 2.6, w, 7, formato);
    // Passing a format also marks the value as a figure and sends it to the right edge of its box;
    // the title stays where it was. Callers that want plain text must leave the format null.
    if (formato) t->SetAlignment(rep::Align::Right);
}

// Points a child query at the CT-e the report stands on. The key is read from the current row of
// the master, so this must run once for each CT-e, just before its sub-detail is read; otherwise
// the rows of the previous CT-e would print under the new one.
void Reabre(db::Query& q, db::DataSet* cte) {
    q.Close();
    q.ParamByName("ID_CTE")->SetAsInteger(cte->FieldByName("ID_CTE")->AsInteger());
    q.Open();
}

}  // namespace

// Both layouts are built once and read the same four queries, so they share one cursor and only
// one of them can run at a time. The reports keep raw pointers to the queries and callbacks that
// capture this: the object must stay at one address, and the queries are declared before the
// reports in the class so that they are destroyed after them.
TConferenciaDacte::TConferenciaDacte()
    : ctes_(NovaQuery(U_eDocImpressao_sql::Q_DacteConferencia)),
      documentos_(NovaQuery(U_eDocImpressao_sql::Q_DocDacte)),
      servicos_(NovaQuery(U_eDocImpressao_sql::Q_ServicoDacte)),
      veiculos_(NovaQuery(U_eDocImpressao_sql::Q_DacteTransportador)),
      dacte_(std::make_unique<rep::Report>()),
      manualRel_(std::make_unique<rep::Report>()) {
    dacte_->SetTitle("Conferência de DACTE");
    manualRel_->SetTitle("Conhecimento Transporte");
    Monta(*dacte_, false);
    Monta(*manualRel_, true);
}

// Call this before Relatorio(), which picks the layout from the flag stored here. A false result
// means that no CT-e matched and there is nothing to print.
bool TConferenciaDacte::Abre(bool manual) {
    manual_ = manual;
    ctes_->Close();
    ctes_->ParamByName("MANUAL")->SetAsInteger(manual ? 1 : 0);
    ctes_->Open();
    // The display format is set again after each Open, on the fields that hold amounts and
    // percentages. A column the query does not return is skipped instead of raising an error.
    for (const char* campo : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO", "ICMS_VALOR",
                              "VALOR_TOTAL_CARGA", "CTESUB_VALOR_DOCUMENTO", "VALOR_PRESTACAO_SERV_RECEBER",
                              "VALOR_PREST_SERVICO_TOTAL"})
        if (db::Field* f = ctes_->FindField(campo)) f->SetDisplayFormat(kMoeda);
    return !ctes_->IsEmpty();
}

// Builds one complete layout. The two kinds differ only in the title labels of the page header, so
// a change to any other element reaches both papers.
void TConferenciaDacte::Monta(rep::Report& r, bool manual) {
    db::DataSet* c = ctes_.get();
    r.SetDataSet(c);
    r.Page().width = 210;
    r.Page().height = 297;
    // The margins leave 210 - 2 x 6.35 = 197.3 mm of width, which is why the rightmost boxes below
    // end at 197 (166 + 31, 100 + 97, 190 + 7). A wider box would run into the margin.
    r.Page().marginLeft = r.Page().marginTop = r.Page().marginRight = r.Page().marginBottom = 6.35;

    rep::Band& cab = r.PageHeader();
    cab.SetHeight(30);
    auto& imagem = cab.Add<rep::Image>();
    imagem.SetName("imgLogo");
    imagem.SetBounds(0, 0, 30, 18);
    kPaginaDacte.Campo(cab, c, "EMITENTE_RAZAO_SOCIAL", 32, 0, 95, 9).SetFont(Fonte(9, true));
    kPaginaDacte.Campo(cab, c, "ENDERECO_EMITENTE", 32, 5, 95, 7);
    kPaginaDacte.Campo(cab, c, "CIDADE_EMITENTE", 32, 9, 95, 7);
    kPaginaDacte.Rotulo(cab, "CNPJ:", 32, 13, 10, 6, true);
    kPaginaDacte.Campo(cab, c, "EMITENTE_CNPJ", 42, 13, 40, 7);
    kPaginaDacte.Rotulo(cab, "IE:", 84, 13, 6, 6, true);
    kPaginaDacte.Campo(cab, c, "EMITENTE_INSCRICAO_ESTADUAL", 90, 13, 37, 7);
    if (manual) {
        kPaginaDacte.Rotulo(cab, "Conhecimento Transporte ", 130, 0, 67, 10, true);
        kPaginaDacte.Rotulo(cab, "RODOVIÁRIO", 130, 5, 67, 8, true);
    } else {
        kPaginaDacte.Rotulo(cab, "DACTE", 130, 0, 30, 10, true);
        kPaginaDacte.Rotulo(cab, "Documento para Conferência", 130, 5, 67, 7, true);
    }
    kPaginaDacte.Rotulo(cab, "MODELO", 130, 10, 14, 5);
    kPaginaDacte.Campo(cab, c, "MODELO_DOCUMENTO_FISCAL", 130, 12.5, 14, 7);
    kPaginaDacte.Rotulo(cab, "SÉRIE", 145, 10, 12, 5);
    kPaginaDacte.Campo(cab, c, "SERIE", 145, 12.5, 12, 7);
    kPaginaDacte.Rotulo(cab, "NÚMERO", 158, 10, 20, 5);
    kPaginaDacte.Campo(cab, c, "NUMERO_DOCUMENTO", 158, 12.5, 20, 7);
    kPaginaDacte.Rotulo(cab, "FL", 180, 10, 17, 5);
    // The caption is only a starting value; the pointer is kept so that the callback below can
    // rewrite it before each page header prints.
    rep::Label* pagina = &kPaginaDacte.Rotulo(cab, "1/1", 180, 12.5, 17, 7);
    kPaginaDacte.Rotulo(cab, "CHAVE DE ACESSO", 32, 18, 60, 5);
    kPaginaDacte.Campo(cab, c, "CHAVE_ACESSO", 32, 20.5, 100, 7);
    kPaginaDacte.Rotulo(cab, "SITUAÇÃO", 134, 18, 30, 5);
    kPaginaDacte.Campo(cab, c, "SITUACAO_NOTA", 134, 20.5, 30, 7);
    kPaginaDacte.Rotulo(cab, "MODO", 166, 18, 31, 5);
    kPaginaDacte.Campo(cab, c, "MODO", 166, 20.5, 31, 7);
    Linha(cab, 25);
    rep::Image* logo = &imagem;
    auto carregado = std::make_shared<bool>(false);
    // The loaded flag lives in a shared pointer because the callback outlives this function and
    // copies of it must see the same state. Each call of Monta makes its own flag, so each layout
    // loads its logo separately. The flag is raised before the attempt, so a failed read is not
    // tried again on every page.
    cab.BeforePrint = [this, pagina, logo, carregado](rep::Band&) {
        // The company's logo once per report; a logo that cannot be read leaves it empty.
        if (logo->Visible() && !*carregado) {
            *carregado = true;
            try {
                if (auto l = LogotipoEmpresa(); l && !l->Empty())
                    logo->SetPicture(std::string(l->Bytes.begin(), l->Bytes.end()));
            } catch (const std::exception&) {
                // The report prints without the logo.
            }
        }
        // The count belongs to the object and not to the report, so it runs on across CT-e and
        // runs until ZeraPaginas is called. After a reset the first header reads 1/1 and the
        // second 1/2.
        ++paginas_;
        pagina->SetCaption("1/" + std::to_string(paginas_));
    };

    // The fixed part of a CT-e sits in the group header and its three lists follow as sub-details,
    // so a new ID_CTE starts a new page with the whole set.
    rep::Group& g = r.AddGroup("ID_CTE");
    g.newPage = true;
    rep::Band& gh = g.header;
    // y is the top of the current row. It grows by 7 for a plain row and by 8 where a ruled line
    // or the end of the band follows.
    double y = 0;
    Par(gh, c, "TIPO DO CTE", "DESCRICAO_TIPO_CTE", 0, y, 40);
    Par(gh, c, "TIPO DO SERVIÇO", "DESCRICAO_TIPO_SERVICO", 42, y, 40);
    Par(gh, c, "CFOP - NATUREZA DA PRESTAÇÃO", "CFOP", 84, y, 80);
    Par(gh, c, "FORMA DE PAGAMENTO", "DESCRICAO_PAGAMENTO", 166, y, 31);
    y += 7;
    Par(gh, c, "PROTOCOLO DE AUTORIZAÇÃO", "PROTOCOLO", 0, y, 80);
    Par(gh, c, "PROTOCOLO DE CANCELAMENTO", "PROTOCOLO_CANCELAMENTO", 82, y, 80);
    Par(gh, c, "DATA DE EMISSÃO", "DATA_EMISSAO", 166, y, 31, nullptr);
    y += 7;
    Par(gh, c, "INÍCIO DA PRESTAÇÃO", "ORIGEM_PRESTACAO", 0, y, 98);
    Par(gh, c, "TÉRMINO DA PRESTAÇÃO", "DESTINO_PRESTACAO", 100, y, 97);
    y += 8;
    // The extra millimetre of the 8 mm step makes room for the rule: y is 22 here, so the line
    // falls at 21, clear of the titles below it.
    Linha(gh, y - 1);
    Par(gh, c, "REMETENTE", "REMETENTE_RAZAO_SOCIAL", 0, y, 70);
    Par(gh, c, "CNPJ/CPF", "REM_CNPJ_CPF", 72, y, 26);
    Par(gh, c, "DESTINATÁRIO", "DESTINATARIO_RAZAO_SOCIAL", 100, y, 70);
    Par(gh, c, "CNPJ/CPF", "DEST_CNPJ_CPF", 171, y, 26);
    y += 7;
    Par(gh, c, "MUNICÍPIO", "REMETENTE_CIDADE", 0, y, 98);
    Par(gh, c, "MUNICÍPIO", "DESTINATARIO_CIDADE", 100, y, 97);
    y += 7;
    Par(gh, c, "EXPEDIDOR", "EXPEDIDOR_RAZAO_SOCIAL", 0, y, 98);
    Par(gh, c, "RECEBEDOR", "RECEBEDOR_RAZAO_SOCIAL", 100, y, 97);
    y += 7;
    Par(gh, c, "TOMADOR DO SERVIÇO", "DESCRICAO_TOMADOR", 0, y, 24);
    Par(gh, c, "RAZÃO SOCIAL", "TOMADOR_RAZAO_SOCIAL", 26, y, 72);
    Par(gh, c, "CNPJ/CPF", "TOMADOR_CNPJ", 100, y, 30);
    Par(gh, c, "IE", "TOMADOR_INSCRICAO_ESTADUAL", 132, y, 25);
    Par(gh, c, "MUNICÍPIO", "TOMADOR_CIDADE", 159, y, 30);
    Par(gh, c, "UF", "TOMADOR_UF", 190, y, 7);
    y += 8;
    Linha(gh, y - 1);
    Par(gh, c, "PRODUTO PREDOMINANTE", "PRODUTO_PREDOMINANTE", 0, y, 70);
    Par(gh, c, "VALOR TOTAL DA CARGA", "VALOR_TOTAL_CARGA", 72, y, 30, kMoeda);
    Par(gh, c, "QUANTIDADE", "Q_CARGA", 104, y, 30);
    Par(gh, c, "TIPO MEDIDA", "TPMED", 136, y, 30);
    Par(gh, c, "LOTAÇÃO", "MRODO_LOTACAO", 168, y, 29);
    y += 7;
    Par(gh, c, "SEGURADORA", "NOME_SEGURADORA", 0, y, 60);
    Par(gh, c, "RESPONSÁVEL", "RESPONSAVEL_SEGURO", 62, y, 40);
    Par(gh, c, "APÓLICE", "NUMERO_APOLICE", 104, y, 40);
    Par(gh, c, "AVERBAÇÃO", "NUMERO_AVERBACAO", 146, y, 51);
    y += 7;
    Par(gh, c, "VALOR TOTAL DO SERVIÇO", "VALOR_PREST_SERVICO_TOTAL", 0, y, 38, kMoeda);
    Par(gh, c, "VALOR A RECEBER", "VALOR_PRESTACAO_SERV_RECEBER", 40, y, 38, kMoeda);
    Par(gh, c, "CST ICMS", "DESCRICAO_CST_ICMS", 80, y, 18);
    Par(gh, c, "BASE DE CÁLCULO", "ICMS_BASE_CALCULO", 100, y, 30, kMoeda);
    Par(gh, c, "ALÍQ. ICMS", "ICMS_ALIQUOTA", 132, y, 20, kMoeda);
    Par(gh, c, "VALOR DO ICMS", "ICMS_VALOR", 154, y, 21, kMoeda);
    Par(gh, c, "% RED. BC", "ICMS_ALIQUOTA_REDUCAO", 177, y, 20, kMoeda);
    y += 7;
    Par(gh, c, "MOTORISTA", "NOME_MOTORISTA", 0, y, 70);
    Par(gh, c, "CPF", "CPF_MOTORISTA", 72, y, 30);
    Par(gh, c, "RNTRC", "MRODO_RNTRC", 104, y, 30);
    Par(gh, c, "VALE-PEDÁGIO", "NUMERO_COMPROVANTE", 136, y, 30);
    Par(gh, c, "CNPJ FORNECEDOR", "CNPJ_FORNECEDOR", 168, y, 29);
    y += 8;
    // The height comes from the rows themselves, 80 mm as they stand, so a row added above with
    // its own step enlarges the band without further changes.
    gh.SetHeight(y);

    // The documents carried: an NF-e shows its key, a paper note its description and the
    // issuer's CPF/CNPJ.
    rep::SubDetail& docs = r.AddSubDetail(documentos_.get());
    // The query is reopened here and not in Abre because its parameter depends on the CT-e being
    // printed.
    docs.BeforeOpen = [this, c](rep::SubDetail&) { Reabre(*documentos_, c); };
    docs.header.SetHeight(5);
    kPaginaDacte.Rotulo(docs.header, "DOCUMENTOS ORIGINÁRIOS", 0, 0.5, 80, 6, true);
    kPaginaDacte.Rotulo(docs.header, "TIPO", 0, 3, 10, 5);
    docs.detail.SetHeight(3.6);
    db::DataSet* d = documentos_.get();
    kPaginaDacte.Campo(docs.detail, d, "TP_DOC", 0, 0.2, 10, 7);
    // The key shares its position with the description, and its 150 mm box also covers the CNPJ
    // column. The three can lie on top of each other only because the callback below never shows
    // the key together with the other two.
    rep::DBText* chave = &kPaginaDacte.Campo(docs.detail, d, "DESC_DOC_NFE", 12, 0.2, 150, 7);
    rep::DBText* descricao = &kPaginaDacte.Campo(docs.detail, d, "DESC_NF", 12, 0.2, 40, 7);
    rep::DBText* cnpj = &kPaginaDacte.Campo(docs.detail, d, "RETIRADA_CNPJ", 54, 0.2, 40, 7);
    docs.detail.BeforePrint = [d, chave, descricao, cnpj](rep::Band&) {
        // Null and empty text both count as having no key. The test reads NFE_CHAVE_ACESSO, while
        // the box prints DESC_DOC_NFE, so the query must keep supplying both columns.
        const bool semChave = d->FieldByName("NFE_CHAVE_ACESSO")->IsNull() ||
                              d->FieldByName("NFE_CHAVE_ACESSO")->AsString().empty();
        descricao->SetVisible(semChave);
        cnpj->SetVisible(semChave);
        chave->SetVisible(!semChave);
    };

    rep::SubDetail& serv = r.AddSubDetail(servicos_.get());
    serv.BeforeOpen = [this, c](rep::SubDetail&) { Reabre(*servicos_, c); };
    serv.header.SetHeight(5);
    kPaginaDacte.Rotulo(serv.header, "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO", 0, 0.5, 120, 6, true);
    serv.detail.SetHeight(3.6);
    kPaginaDacte.Campo(serv.detail, servicos_.get(), "DESCRICAO_TIPO_DESPESA", 0, 0.2, 60, 7);
    kPaginaDacte.Campo(serv.detail, servicos_.get(), "VALOR", 62, 0.2, 30, 7, kMoeda).SetAlignment(rep::Align::Right);

    rep::SubDetail& veic = r.AddSubDetail(veiculos_.get());
    veic.BeforeOpen = [this, c](rep::SubDetail&) { Reabre(*veiculos_, c); };
    veic.header.SetHeight(5);
    kPaginaDacte.Rotulo(veic.header, "VEÍCULOS", 0, 0.5, 60, 6, true);
    veic.detail.SetHeight(3.6);
    kPaginaDacte.Campo(veic.detail, veiculos_.get(), "TIPO_VEICULO", 0, 0.2, 20, 7);
    kPaginaDacte.Campo(veic.detail, veiculos_.get(), "PLACA_VEICULO", 22, 0.2, 25, 7);
    kPaginaDacte.Campo(veic.detail, veiculos_.get(), "UF", 49, 0.2, 8, 7);
    kPaginaDacte.Campo(veic.detail, veiculos_.get(), "RNTRC_PROPRIETARIO", 59, 0.2, 25, 7);
    kPaginaDacte.Campo(veic.detail, veiculos_.get(), "DESCRICAO_RODADO", 86, 0.2, 40, 7);

    rep::Band& gf = g.footer;
    // The memo ends at 5 + 12 = 17 mm, inside the 20 mm band. It may stretch, so long remarks push
    // past that height instead of being cut.
    gf.SetHeight(20);
    Linha(gf, 1);
    kPaginaDacte.Rotulo(gf, "OBSERVAÇÕES", 0, 2, 60, 6, true);
    auto& obs = gf.Add<rep::Memo>();
    obs.SetDataSet(c);
    obs.SetDataField("OBSERVACOES_GERAIS");
    obs.SetBounds(0, 5, 197, 12);
    obs.SetFont(Fonte(7));
    obs.SetStretch(true);
}

}  // namespace edoc::impressao
