// The document manager, least form: the load-list tab and the MDF-e tab over the key
// lists the caller fills.
#include "edoc/U_eDoc.h"

#include <memory>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"

using ui::Make;

TF_eDoc* F_eDoc = nullptr;

// Builds the queries first, then their data sources, then the grids that take those sources. No
// query is opened here; each stays closed until gerenciarRomaneio or gerenciarMDFe opens it.
TF_eDoc::TF_eDoc(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetName("F_eDoc");
    SetCaption("Gerenciador e-Doc");
    SetBounds(0, 0, 900, 520);
    SetPosition(ui::TPosition::poScreenCenter);

    // Lists the notes of the loads whose numbers stand in CLAUSULA_IN under CHAVE 14, so the
    // caller must write those rows before the query opens. The join on ID_NOTA_FISCAL leaves out a
    // note that has no NOTA_FISCAL row.
    Q_NotasRomaneio = NovaQuery(
        this, "Q_NotasRomaneio",
        {"SELECT NS.SEQUENCIAL_ROMANEIO, NS.SERIE, NS.NOTA_SAIDA, NS.DATA_SAIDA, NF.CHAVE_ACESSO, NF.SITUACAO,",
         "       NF.FORMA_EMISSAO", "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF",
         " WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
         "   AND NS.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)",
         " ORDER BY NS.SEQUENCIAL_ROMANEIO, NS.NOTA_SAIDA"});
    DS_NotasRomaneio = Own(std::make_unique<db::DataSource>(Q_NotasRomaneio), "DS_NotasRomaneio");
    // Reads its keys from the same table under CHAVE 16, which keeps them apart from the load
    // numbers under 14.
    Q_MDFe = NovaQuery(
        this, "Q_MDFe",
        {"SELECT M.ID_MDFE, M.SEQUENCIAL_ROMANEIO, M.SITUACAO", "  FROM KORVA_FIS.MDFE M",
         " WHERE M.ID_MDFE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16)", " ORDER BY M.ID_MDFE"});
    DS_MDFe = Own(std::make_unique<db::DataSource>(Q_MDFe), "DS_MDFe");

    lblAviso = Make<ui::Label>(this, "lblAviso", this,
                               "O envio ao gerenciador de documentos ainda não está disponível nesta instalação.",
                               {0, 0, 600, 20});
    lblAviso->SetAlign(ui::TAlign::alBottom);
    pgcDocumentos = Make<ui::PageControl>(this, "pgcDocumentos", this);
    pgcDocumentos->SetAlign(ui::TAlign::alClient);
    auto aba = [this](const char* name, const char* caption) {
        auto* t = Make<ui::TabSheet>(this, name, nullptr);
        // Attaches the page to pgcDocumentos, which therefore has to be created before this lambda
        // is called.
        t->SetPageControl(pgcDocumentos);
        t->SetCaption(caption);
        return t;
    };
    tbsRomaneio = aba("tbsRomaneio", "Romaneios");
    tbsMDFe = aba("tbsMDFe", "MDF-e");
    auto grade = [this](const char* name, ui::TabSheet* aba, db::DataSource* ds) {
        auto* g = Make<ui::GridTableView>(this, name, aba);
        g->SetAlign(ui::TAlign::alClient);
        g->SetDataSource(ds);
        g->SetReadOnly(true);
        g->SetShowGroupByBox(false);
        return g;
    };
    grdNotasRomaneio = grade("grdNotasRomaneio", tbsRomaneio, DS_NotasRomaneio);
    // Only the first entry spells out std::pair; the bare braces after it take their type from
    // that one, so it cannot be shortened like the others.
    for (auto [campo, titulo] : {std::pair{"SEQUENCIAL_ROMANEIO", "Romaneio"},
                                 {"SERIE", "Série"},
                                 {"NOTA_SAIDA", "Nota"},
                                 {"DATA_SAIDA", "Saída"},
                                 {"CHAVE_ACESSO", "Chave de Acesso"},
                                 {"SITUACAO", "Situação"},
                                 {"FORMA_EMISSAO", "Forma Emissão"}})
        grdNotasRomaneio->AddColumn(campo, titulo);
    grdMDFe = grade("grdMDFe", tbsMDFe, DS_MDFe);
    for (auto [campo, titulo] :
         {std::pair{"ID_MDFE", "MDF-e"}, {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"SITUACAO", "Situação"}})
        grdMDFe->AddColumn(campo, titulo);
}

void TF_eDoc::gerenciarRomaneio() {
    // The key list is the caller's hand-over: it goes when the window closes, whatever happened.
    struct Esvazia {
        // Runs on a normal return and also when Open or ShowModal throws. The catch swallows
        // everything because an exception leaving a destructor ends the program.
        ~Esvazia() {
            try {
                NovaQuery({"DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14"})->ExecSQL();
            } catch (...) {}
        }
    } esvazia;
    tbsMDFe->SetTabVisible(false);
    tbsRomaneio->SetTabVisible(true);
    pgcDocumentos->SetActivePage(tbsRomaneio);
    // Closing first makes Open run the SELECT again with the keys now in the table, which matters
    // when the same form is shown a second time.
    Q_NotasRomaneio->Close();
    Q_NotasRomaneio->Open();
    ShowModal();
}

void TF_eDoc::gerenciarMDFe() {
    Q_MDFe->Close();
    Q_MDFe->Open();
    // The query is opened before the window is touched, so an empty list gives a message and no
    // window.
    if (Q_MDFe->IsEmpty()) {
        ui::MessageDlg("Nenhum documento eletrônico (Próprio) a ser gerenciado", ui::mtInformation, {ui::mbOK});
        return;
    }
    // Both tabs are set on each call, since an earlier gerenciarRomaneio may have left the
    // opposite pair of settings.
    tbsRomaneio->SetTabVisible(false);
    tbsMDFe->SetTabVisible(true);
    pgcDocumentos->SetActivePage(tbsMDFe);
    ShowModal();
}
