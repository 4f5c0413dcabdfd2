// The conference report of notes, close to the DANFE, one group per note with its
// instalments, items and additional data (A4 portrait, margins 6.35 mm, in mm from the
// band's top left), over the fiscal document views. The import text run and the document
// manager show it over their own key lists.
#include "edoc/importtext/ConferenciaNFe.h"

#include <string>

#include "edoc/reports/Pagina.h"
#include "platform/db/Query.h"

namespace edoc {

namespace rep = print::report;

namespace {

using pagina::Fonte;

// Captions of 6 points, fields of 8.
constexpr pagina::Pagina kPagina(6, 8);


// Adds a field that grows with its text, for contents of unknown length such as descriptions and
// additional data; h is therefore a starting height. The memo belongs to the band, and the pointer
// returned is for further settings.
rep::Memo* Texto(rep::Band& b, db::DataSet* ds, const char* campo, double x, double y, double w, double h) {
    auto& m = b.Add<rep::Memo>();
    m.SetDataSet(ds);
    m.SetDataField(campo);
    m.SetLeft(x);
    m.SetTop(y);
    m.SetWidth(w);
    m.SetHeight(h);
    m.SetFont(Fonte(7));
    m.SetStretch(true);
    return &m;
}

// Two decimals with grouped thousands; a zero still prints as 0.00 instead of leaving the box
// blank.
const char* const kMoeda = "#,##0.00";

}  // namespace

// Lays out the bands and returns the header band of the note's group. The instalment and item
// queries are not opened here: callbacks open them for each note while the report runs. They keep
// the raw pointers, so nf and both queries must outlive the run, and both queries need a parameter
// called nota.
rep::Band& MontaConferenciaNFe(rep::Report& r, db::DataSet* nf, db::Query* Q_RelatorioItens,
                               db::Query* Q_RelatorioFatura, ConferenciaDe de) {
    // Decides the issuer block, the spelling of many captions, the place of the payment text and
    // two captions that the import text run does not print. The fields themselves are otherwise
    // common to both.
    const bool danfe = de == ConferenciaDe::Danfe;
    // A title as the import text run prints it, or as the DANFE conference's clerk reads it.
    auto t = [danfe](const char* texto, const char* conferencia) { return std::string(danfe ? conferencia : texto); };
    r.SetDataSet(nf);
    r.Page().width = 210;
    r.Page().height = 297;
    // The margins leave 197.3 mm across, and the rows below are measured to end at about 197, so a
    // box moved right or widened soon leaves the page.
    r.Page().marginLeft = r.Page().marginTop = r.Page().marginRight = r.Page().marginBottom = 6.35;

    rep::Band& cab = r.PageHeader();
    cab.SetHeight(24);
    auto& imagem = cab.Add<rep::Image>();
    // No picture is loaded in this function; the frame reserves 30 by 18 mm, which is why the
    // issuer's texts start at 32.
    imagem.SetName("imgEmitente");
    imagem.SetLeft(0);
    imagem.SetTop(0);
    imagem.SetWidth(30);
    imagem.SetHeight(18);
    if (danfe) {
        // Whose paper it is: the issuer's name first, then its trade name, address, town and phone.
        kPagina.Campo(cab, nf, "NOME_EMIT", 32, 0, 100, 10, nullptr, true);
        kPagina.Campo(cab, nf, "FANTASIA_EMIT", 32, 5, 100);
        kPagina.Campo(cab, nf, "ENDERECO_REMETENTE", 32, 9, 100);
        kPagina.Campo(cab, nf, "MUNICIPIO_EMIT", 32, 13, 100);
        kPagina.Campo(cab, nf, "FONE_EMITENTE", 32, 17, 100);
    } else {
        // Without the issuer's name above it, the trade name takes the top place in 10 point bold,
        // and the rows below start at 6 instead of 9.
        kPagina.Campo(cab, nf, "FANTASIA_EMIT", 32, 0, 100, 10, nullptr, true);
        kPagina.Campo(cab, nf, "ENDERECO_REMETENTE", 32, 6, 100);
        kPagina.Campo(cab, nf, "MUNICIPIO_EMIT", 32, 10, 100);
        kPagina.Campo(cab, nf, "FONE_EMITENTE", 32, 14, 100);
    }
    kPagina.Rotulo(cab, "Saída: 1", 140, 1, 20, 7);
    kPagina.Rotulo(cab, "Entrada: 2", 140, 5, 20, 7);
    kPagina.Campo(cab, nf, "TIPO_NOTA", 162, 2, 6, 10);
    kPagina.Rotulo(cab, "No.", 140, 11, 8, 8, true);
    kPagina.Campo(cab, nf, "NUMERO_DOCUMENTO", 150, 11, 40, 8);
    kPagina.Rotulo(cab, "Série:", 140, 15, 10, 8, true);
    kPagina.Campo(cab, nf, "SERIE", 152, 15, 20, 8);
    pagina::Linha(cab, 22);

    rep::Group& g = r.AddGroup("ID_NOTA_FISCAL");
    // Each note starts on a page of its own, so its header, items and footer are not mixed with
    // those of another note.
    g.newPage = true;
    rep::Band& gh = g.header;
    // A provisional height; the real one is set from y once all rows are placed.
    gh.SetHeight(100);
    // y is the top of the current row. Captions go at y and their fields 3 mm lower; a row of both
    // takes 8 mm and a section title 4, so inserting a row means moving y and nothing below it.
    double y = 0;
    kPagina.Rotulo(gh, "Destinatário/Remetente", 0, y, 80, 7, true);
    y += 4;
    kPagina.Rotulo(gh, t("NOME/RAZÂO SOCIAL", "NOME/RAZÃO SOCIAL"), 0, y, 100);
    kPagina.Rotulo(gh, "CNPJ/CPF", 110, y, 40);
    kPagina.Rotulo(gh, t("DATA DA EMISSÂO", "DATA DA EMISSÃO"), 160, y, 37);
    kPagina.Campo(gh, nf, "NOME_DEST", 0, y + 3, 108);
    kPagina.Campo(gh, nf, "CNPJ_CPF_DESTINATARIO", 110, y + 3, 48);
    kPagina.Campo(gh, nf, "DATA_EMISSAO_NOTA", 160, y + 3, 37, 8, "dd/mm/yyyy");
    y += 8;
    kPagina.Rotulo(gh, "ENDEREÇO", 0, y, 90);
    kPagina.Rotulo(gh, t("BAIRRO/ DISTRITO", "BAIRRO/DISTRITO"), 92, y, 40);
    kPagina.Rotulo(gh, "CEP", 134, y, 24);
    kPagina.Rotulo(gh, "DATA DE SAÍDA/ENTRADA", 160, y, 37);
    kPagina.Campo(gh, nf, "ENDERECO_DESTINATARIO", 0, y + 3, 90);
    kPagina.Campo(gh, nf, "BAIRRO_DEST", 92, y + 3, 40);
    kPagina.Campo(gh, nf, "CEP_DEST", 134, y + 3, 24);
    kPagina.Campo(gh, nf, "DATA_SAIDA_ENTRADA_NOTA", 160, y + 3, 37, 8, "dd/mm/yyyy");
    y += 8;
    kPagina.Rotulo(gh, t("MINICIPIO", "MUNICÍPIO"), 0, y, 60);
    kPagina.Rotulo(gh, "FONE/FAX", 62, y, 30);
    kPagina.Rotulo(gh, "UF", 94, y, 8);
    kPagina.Rotulo(gh, "INSCRIÇÃO ESTADUAL", 104, y, 40);
    kPagina.Rotulo(gh, "HORA DE SAÍDA", 160, y, 37);
    kPagina.Campo(gh, nf, "MUNICIPIO_DEST", 0, y + 3, 60);
    kPagina.Campo(gh, nf, "TELEFONE_DEST", 62, y + 3, 30);
    kPagina.Campo(gh, nf, "UF_DEST", 94, y + 3, 8);
    kPagina.Campo(gh, nf, "INSCRICAO_ESTADUAL_DEST", 104, y + 3, 54);
    kPagina.Campo(gh, nf, "HORA_SAIDA", 160, y + 3, 37);
    y += 8;
    // The way of payment (in the DANFE conference beside the invoice part's title), the
    // columns' titles, then one line per instalment of the note.
    if (danfe) kPagina.Rotulo(gh, "Fatura / Duplicata", 0, y, 38, 7, true);
    // The text moves right to 40 in the DANFE conference to leave room for the title printed at 0,
    // and gives up 20 mm of width for it.
    kPagina.Campo(gh, nf, "DESCRICAO_FATURAMENTO", danfe ? 40 : 0, y, danfe ? 60 : 80, 8, nullptr, true);
    y += 4;
    kPagina.Rotulo(gh, "Fatura", 0, y, 30, 6, true);
    kPagina.Rotulo(gh, "Data Vencimento", 32, y, 30, 6, true);
    kPagina.Rotulo(gh, "Valor", 64, y, 30, 6, true).SetAlignment(rep::Align::Right);
    // One column of lines per field, filled for each note before its header prints.
    rep::Memo* parcelas[3];
    // The columns sit at 0, 32 and 64, under the Fatura, Data Vencimento and Valor captions, and
    // share one font so that their lines keep the same height. They stretch, because the number of
    // instalments is not known here.
    for (int c = 0; c < 3; ++c) {
        parcelas[c] = &gh.Add<rep::Memo>();
        parcelas[c]->SetLeft(c * 32);
        parcelas[c]->SetTop(y + 3);
        parcelas[c]->SetWidth(30);
        parcelas[c]->SetHeight(3);
        parcelas[c]->SetFont(Fonte(7));
        parcelas[c]->SetStretch(true);
    }
    parcelas[2]->SetAlignment(rep::Align::Right);
    // These boxes share the instalments' row, starting at 104, clear of the third column, which
    // ends at 94.
    kPagina.Rotulo(gh, "INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO", 104, y, 60);
    kPagina.Campo(gh, nf, "IEST", 104, y + 3, 40);
    kPagina.Rotulo(gh, "CNPJ/CPF", 160, y, 37);
    kPagina.Campo(gh, nf, "CNPJ_CPF_DESTINATARIO", 160, y + 3, 37);
    y += 8;
    kPagina.Rotulo(gh, "Cálculo do Imposto", 0, y, 80, 7, true);
    y += 4;
    // The order of this table is the printing order, four boxes to a line. The loop below counts
    // to 11 by hand, so a new tax needs that number changed as well.
    const struct {
        std::string titulo;
        const char* campo;
    } impostos[] = {{t("BASE DE CALCULO ICMS", "BASE DE CÁLCULO DO ICMS"), "BASE_CALCULO_ICMS"},
                    {"VALOR DO ICMS", "VALOR_ICMS"},
                    {t("BASE DE CALCULO DE ICMS SUBSTITUIÇÂO", "BASE DE CÁLCULO DO ICMS SUBSTITUIÇÃO"), "BASE_CALCULO_ICMS_ST"},
                    {t("VALOR DO ICMS SUBSTITUIÇÂO", "VALOR DO ICMS SUBSTITUIÇÃO"), "VALOR_ICMS_ST"},
                    {"VALOR TOTAL DOS PRODUTOS", "TOTAL_PRODUTOS"},
                    {"VALOR DO FRETE", "VALOR_FRETE"},
                    {"VALOR DO SEGURO", "VALOR_SEGURO"},
                    {"DESCONTO", "VALOR_DESCONTO"},
                    {t("OUTRAS DESPESAS ACESSORIAS", "OUTRAS DESPESAS ACESSÓRIAS"), "DESPESAS_ACESSORIAS"},
                    {t("VALOR IPI", "VALOR DO IPI"), "VALOR_IPI"},
                    {"VALOR TOTAL DA NOTA", "VALOR_TOTAL"}};
    for (int i = 0; i < 11; ++i) {
        double x = (i % 4) * 49.3, yi = y + (i / 4) * 8;
        kPagina.Rotulo(gh, impostos[i].titulo, x, yi, 47, 5);
        kPagina.Campo(gh, nf, impostos[i].campo, x, yi + 3, 45, 8, kMoeda).SetAlignment(rep::Align::Right);
    }
    // Three lines of 8 mm take 24, and one more separates them from the next title. A twelfth box
    // would still fit; a thirteenth would open a fourth line and need more room here.
    y += 25;
    kPagina.Rotulo(gh, "Transportador / Volumes Transportados", 0, y, 80, 7, true);
    y += 4;
    kPagina.Rotulo(gh, t("RAZÂO SOCIAL", "RAZÃO SOCIAL"), 0, y, 70);
    // The mode's own text ("2-Terceiros", "9-Sem Frete") fills the box: a fixed legend
    // beside a narrow field cut the longer modes.
    kPagina.Rotulo(gh, "FRETE POR CONTA", 72, y, 28);
    kPagina.Rotulo(gh, t("CODIGO ANTT", "CÓDIGO ANTT"), 102, y, 22);
    kPagina.Rotulo(gh, t("PLACA DO VEICULO", "PLACA DO VEÍCULO"), 126, y, 24);
    kPagina.Rotulo(gh, "UF", 152, y, 8);
    kPagina.Rotulo(gh, "CNPJ / CPF", 162, y, 35);
    kPagina.Campo(gh, nf, "XNOME_TRANS", 0, y + 3, 70);
    kPagina.Campo(gh, nf, "MODALIDADE_FRETES", 72, y + 3, 28);
    kPagina.Campo(gh, nf, "PLACA", 126, y + 3, 24);
    kPagina.Campo(gh, nf, "UF_PLACA", 152, y + 3, 8);
    kPagina.Campo(gh, nf, "CPF_CNPJ_TRANSPORTADORA", 162, y + 3, 35);
    y += 9;
    kPagina.Rotulo(gh, "ENDEREÇO", 0, y, 70);
    if (danfe) kPagina.Rotulo(gh, "MUNICÍPIO", 72, y, 52);
    kPagina.Rotulo(gh, "UF", 126, y, 8);
    kPagina.Rotulo(gh, t("INSCRIÇÂO ESTADUAL", "INSCRIÇÃO ESTADUAL"), 152, y, 45);
    kPagina.Campo(gh, nf, "XENDER_TRANS", 0, y + 3, 70);
    // The town prints in both variants, while its caption belongs to the DANFE conference alone.
    kPagina.Campo(gh, nf, "XMUN_TRANS", 72, y + 3, 52);
    kPagina.Campo(gh, nf, "UF_TRANSP", 126, y + 3, 8);
    kPagina.Campo(gh, nf, "IE_TRANS", 152, y + 3, 45);
    y += 8;
    // A null format leaves the value as the field gives it; the weights show three decimals.
    const struct {
        std::string titulo;
        const char* campo;
        const char* formato;
    } volumes[] = {{"QUANTIDADE", "QUANTIDADE_VOLUMES", nullptr},
                   {t("ESPECIE", "ESPÉCIE"), "ESPECIE_VOLUMES", nullptr},
                   {"MARCA", "MARCA", nullptr},
                   {t("NUMERAÇÂO", "NUMERAÇÃO"), "NUMERO_DOCUMENTO", nullptr},
                   {"PESO BRUTO", "PESO_BRUTO", "#,##0.000"},
                   {t("PESO LIQUIDO", "PESO LÍQUIDO"), "PESO_LIQUIDO", "#,##0.000"}};
    // Six columns 33 mm apart put the last at 165, and its 31 mm field ends at 196. The count must
    // follow the table.
    for (int i = 0; i < 6; ++i) {
        kPagina.Rotulo(gh, volumes[i].titulo, i * 33, y, 32);
        kPagina.Campo(gh, nf, volumes[i].campo, i * 33, y + 3, 31, 8, volumes[i].formato);
    }
    // By now y is 90, so the header is 99 mm high: the last row's caption and field plus a small
    // gap.
    gh.SetHeight(y + 9);
    // Runs before each note's header prints, while nf stands on that note. The array is captured
    // by value, which copies the three memo pointers, so the callback still works after this
    // function has returned.
    gh.BeforePrint = [nf, Q_RelatorioFatura, parcelas](rep::Band&) {
        // The query is closed first so that it runs again with the new note's id instead of
        // keeping the rows of the one before.
        Q_RelatorioFatura->Close();
        Q_RelatorioFatura->ParamByName("nota")->SetAsInteger(nf->FieldByName("ID_NOTA_FISCAL")->AsInteger());
        Q_RelatorioFatura->Open();
        std::string linhas[3];
        for (; !Q_RelatorioFatura->Eof(); Q_RelatorioFatura->Next()) {
            db::Field* vencimento = Q_RelatorioFatura->FieldByName("DATA_VENCIMENTO");
            db::Field* valor = Q_RelatorioFatura->FieldByName("VDUP");
            // The formats are set before DisplayText is read, since that is the text they shape;
            // the instalment's number is taken as plain text.
            valor->SetDisplayFormat(kMoeda);
            vencimento->SetDisplayFormat("dd/mm/yyyy");
            const std::string campos[3] = {Q_RelatorioFatura->FieldByName("NDUP")->AsString(),
                                           vencimento->DisplayText(), valor->DisplayText()};
            for (int c = 0; c < 3; ++c) linhas[c] += (linhas[c].empty() ? "" : "\n") + campos[c];
        }
        // Set even when the note has no instalments: the empty strings then clear what the
        // previous note left in the columns.
        for (int c = 0; c < 3; ++c) parcelas[c]->SetLines(linhas[c]);
    };

    // The items under each note.
    rep::SubDetail& itens = r.AddSubDetail(Q_RelatorioItens);
    // Reopens the items for the note nf stands on, in the same way as the instalments. Without it
    // every note would list the items of whichever note was opened first.
    itens.BeforeOpen = [nf, Q_RelatorioItens](rep::SubDetail&) {
        Q_RelatorioItens->Close();
        Q_RelatorioItens->ParamByName("nota")->SetAsInteger(nf->FieldByName("ID_NOTA_FISCAL")->AsInteger());
        Q_RelatorioItens->Open();
    };
    db::DataSet* it = Q_RelatorioItens;
    // Each column starts 1 mm after the one before it ends (0 + 14, then 15) and the last ends at
    // 197. Widening one therefore means narrowing another and shifting those between.
    const struct {
        std::string titulo;
        const char* campo;
        double x, w;
        const char* formato;
    } colunas[] = {{"Cod. Prod.", "CODIGO_PRODUTO", 0, 14, nullptr},
                   {t("Descriçao do Produto/Serviço", "Descrição do Produto/Serviço"), "DESCRICAO", 15, 44, nullptr},
                   {"NCM/SH", "NCM", 60, 13, nullptr},
                   {"CST", "CST_ICMS", 74, 6, nullptr},
                   {"CFOP", "CFOP", 81, 7, nullptr},
                   {"Unid.", "UNIDADE_MEDIDA", 89, 7, nullptr},
                   {"Qtd.", "QUANTIDADE", 97, 13, "#,##0.000"},
                   {"Vlr. Unit.", "VALOR_UNITARIO_NUMERICO", 111, 14, "#,####0.0000"},
                   {"Vlr. Total", "TOTAL_ITEM", 126, 15, kMoeda},
                   {"BC. ICMS", "BASE_CALCULO_ICMS", 142, 14, kMoeda},
                   {"Vlr. ICMS", "VALOR_ICMS", 157, 12, kMoeda},
                   {"Vlr. IPI", "VALOR_IPI", 170, 9, kMoeda},
                   {"Aliq. ICMS", "ALIQUOTA_ICMS", 180, 9, "0.00"},
                   {"Aliq. IPI", "ALIQUOTA_IPI", 190, 7, "0.00"}};
    itens.header.SetHeight(9);
    kPagina.Rotulo(itens.header, "Dados do Produto/Serviço", 0, 0, 80, 7, true);
    itens.detail.SetHeight(4);
    for (const auto& c : colunas) {
        auto* titulo = &kPagina.Rotulo(itens.header, c.titulo, c.x, 4.5, c.w, 5, true);
        // Compared as a string, because two const char pointers would compare addresses. The
        // description alone uses the stretching memo, so a long one wraps within its 44 mm; the
        // continue leaves it and its title left aligned.
        if (std::string(c.campo) == "DESCRICAO") {
            Texto(itens.detail, it, c.campo, c.x, 0.3, c.w, 3.2);
            continue;
        }
        // From here to the end of the loop body, t is this field and hides the caption chooser of
        // the same name; captions must be picked before this point.
        auto* t = &kPagina.Campo(itens.detail, it, c.campo, c.x, 0.3, c.w, 6.5, c.formato);
        // A format marks a numeric column here, so the value and its title go to the right
        // together and the decimals line up.
        if (c.formato) {
            t->SetAlignment(rep::Align::Right);
            titulo->SetAlignment(rep::Align::Right);
        }
    }

    // Closes each note after its last item. The two texts stretch from 18 mm, as their length
    // varies from note to note, and lie side by side: the first ends at 125 and the second starts
    // at 130.
    rep::Band& gf = g.footer;
    gf.SetHeight(30);
    pagina::Linha(gf, 1);
    kPagina.Rotulo(gf, "Dados Adicionais", 0, 2, 80, 7, true);
    kPagina.Rotulo(gf, t("INFORMAÇÔES COMPLEMENTARES", "INFORMAÇÕES COMPLEMENTARES"), 0, 6, 120);
    Texto(gf, nf, "INFORMACOES_COMPLEMENTARES", 0, 9, 125, 18);
    kPagina.Rotulo(gf, "RESERVADO AO FISCO", 130, 6, 60);
    Texto(gf, nf, "INFORMACOES_ADICIONAIS_FISCO", 130, 9, 67, 18);
    // The band belongs to the report's group, so the reference is good for as long as the report
    // is; the caller can add to it or adjust it. Assigning a new BeforePrint to it would replace
    // the filling of the instalments.
    return gh;
}

}  // namespace edoc
