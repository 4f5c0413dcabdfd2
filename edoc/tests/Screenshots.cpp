// Renders the cancellation dialog over notes shipped by barcode reader (one note: the
// reason with the destination order and the transfer; several: the documents grid), the
// transfer window over two orders, the DANFE conference report's first page and the
// document manager's CT-e view, as real
// windows (offscreen Qt), one PNG each into the folder given:
//   korva_edoc_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "edoc/window/U_Inutilizacao_CTe.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocContingenciaEPEC.h"
#include "edoc/window/U_eDocSetaChaveNFSe.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"

// Builds one offscreen Qt application and one test database, then takes pictures block by block:
// insert the rows a window reads, build the window, set its visible state by hand, photograph it,
// delete it. The blocks share the database, so rows inserted early, such as company 1 and notes
// 501 to 503, are still there for later windows. The two helpers tie the blocks together: one
// shows and saves a form and counts failures, the other opens the note selection the cancellation
// dialog works on. A failed picture does not stop the run; the count decides the exit code at the
// end.
int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment, so a developer can run
    // this on a real display. It has to come before QApplication, which picks its platform plug-in
    // while it is being constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Read before QApplication is built, because that constructor may take Qt's own options out of
    // argc and argv. The folder therefore has to be the very first argument.
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Creates missing parent folders too and accepts a folder that already exists, so repeated
    // runs overwrite the same pictures.
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    // The renderer has to be in place before the first form is built; without it no picture can be
    // taken, so the program ends here.
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    int falhas = 0;
    // Declared after the application, so it is destroyed before it when main returns.
    testing_db::TestDatabase t;
    // Shows the form, lets Qt work through its pending events so that the contents are painted,
    // and then saves. Without the pump the file could hold a window not yet drawn. The path is
    // printed on success; a failure is only counted. The caller keeps ownership of the form.
    auto foto = [&](ui::Form* f, const std::string& nome) {
        f->Show();
        qt_test::Pump();
        const std::string path = (std::filesystem::path(dir) / (nome + ".png")).string();
        if (ui_qt::SaveScreenshot(*f, path)) std::printf("%s\n", path.c_str());
        else ++falhas;
    };
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"EXIGE_RECEPCAO_CANCELAMENTO", 1}});
    // One number serves as note id, document number, output note, order and order item. That is
    // what lets the selection query below return the note id again under the order's name and
    // still point at an existing order item.
    for (int id : {501, 502, 503}) {
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", id}, {"SITUACAO", "A"}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", id}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id}, {"SEQUENCIAL_PEDIDO", id}, {"ID_NOTA_FISCAL", id}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", id}, {"SEQUENCIAL_PEDIDO", id}, {"MODO_EMBARQUE", "L"}});
    }
    // Opens the notes with the column names the cancellation dialog expects. The ids are pasted
    // into the SQL as text, so they must be a comma-separated list such as "501, 502, 503". The
    // caller owns the returned query and has to keep it until the dialog is deleted.
    auto selecao = [&](const std::string& ids) {
        auto q = NovaQuery({"SELECT N.ID_NOTA_FISCAL, N.NUMERO_DOCUMENTO, N.SITUACAO, N.CODIGO_EMPRESA, 1 QTD_ITENS_LEITOR,",
                            "       N.ID_NOTA_FISCAL SEQUENCIAL_NOTA, N.ID_NOTA_FISCAL SEQUENCIAL_PEDIDO,",
                            "       0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO, 0 FINALIZADA_TRANFERENCIA_PEDIDO",
                            "  FROM KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN (" + ids + ") ORDER BY 1"});
        // Set before Open. Four of the result columns (the reader item count, the reception, the
        // destination order and the transfer flag) are constants of the SELECT with no table
        // column behind them, so edits to a row cannot simply be written back.
        q->SetCachedUpdates(true);
        q->Open();
        return q;
    };
    {
        // The dialog receives a bare pointer to this query, hence the order in the block: the
        // query is created first, the dialog is deleted by hand, and the query goes when the block
        // ends.
        auto q = selecao("501");
        auto* d = new TF_eDocCancelamento(ui::Application, {q.get(), true, true});
        d->MemoJustificativaCancelamento->SetText("Cliente pediu o faturamento em outro pedido");
        // Shown once before the choice is made, so that the option and the destination order are
        // set on a window that is already up; the helper shows it again for the picture.
        d->Show();
        d->rdbNovoFaturamento->SetChecked(true);
        // No order 41 exists in this database; the number is there to be seen in the edit, and the
        // dialog is deleted without pressing OK.
        d->edtPedidoDestino->SetText("41");
        foto(d, "01-TF_eDocCancelamento-um");
        delete d;
    }
    {
        auto q = selecao("501, 502, 503");
        // Built with the same arguments as before; the three rows in the query instead of one are
        // what bring up the grid of documents.
        auto* d = new TF_eDocCancelamento(ui::Application, {q.get(), true, true});
        d->MemoJustificativaCancelamento->SetText("Cliente desistiu da compra");
        foto(d, "02-TF_eDocCancelamento-varios");
        delete d;
    }
    {
        // The NFS-e tab over two service notes of key list 20, one in entry (ticked).
        for (int id : {601, 602}) {
            // Note 601 becomes document 501 in situation D with 5279.50, and note 602 becomes
            // document 502 in situation A with 980.40, so the two lines can be told apart in the
            // picture.
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                               {"SITUACAO", id == 601 ? "D" : "A"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"NUMERO_DOCUMENTO", id - 100},
                                               {"SERIE", "1"},
                                               {"MODELO", "99"},
                                               {"ESPECIE", "NFSE"},
                                               {"NOME_DEST", "PECUARIA BOA VISTA LTDA"},
                                               {"VALOR_TOTAL", id == 601 ? 5279.5 : 980.4},
                                               {"USUARIO_CRIACAO", "FATURAMENTO"},
                                               {"DATA_EMISSAO", core::EncodeDate(2026, 12, 14)},
                                               {"DATA_CRIACAO", core::EncodeDate(2026, 12, 14)}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id}, {"ID_NOTA_FISCAL", id}});
            // A row of this table is one member of a numbered list: CHAVE names the list and
            // NUMERO is the member. The windows take their selection from such lists, not from ids
            // passed to them.
            t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 20}, {"NUMERO", id}});
        }
        auto* w = new TF_eDoc(ui::Application);
        // The other six tabs are hidden, so the picture shows the window as it looks when opened
        // for this kind of document alone.
        for (ui::TabSheet* a : {w->TabSheetNFe, w->TabSheetRomaneio, w->TabSheetOrdemCompra, w->TabSheetViagem,
                                w->TabSheetCTe, w->TabSheetMDFe})
            a->SetTabVisible(false);
        w->TabSheetNFSe->SetTabVisible(true);
        w->PageControl1->SetActivePage(w->TabSheetNFSe);
        // Despite the parameter's name the value is the list number 20 used in the inserts above,
        // not the id of a note.
        w->Q_NFSe->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(20);
        // Opened last, once the notes, the list and the parameter are in place, since the query
        // reads them at this moment.
        w->Q_NFSe->Open();
        foto(w, "04-TF_eDoc-NFSe");
        delete w;
    }
    {
        // The load-list tab and the EPEC list with the longest texts a clerk meets: every
        // situation and contingency mode, a long recipient and carrier.
        const struct {
            // The rows below pair situation and emission form: D with 1, P with 6, C with 5, and
            // both A and R with 4.
            int id;
            const char* situacao;
            int forma;
        } notas[] = {{701, "D", 1}, {702, "P", 6}, {703, "C", 5}, {704, "A", 4}, {705, "R", 4}};
        // Load list 70 ties the block together: the output notes below carry its number, and list
        // 14 later names it as the one to show.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 70}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 7},
                                              {"RAZAO_SOCIAL", "TRANSPORTADORA FRIGORIFICADA PANTANAL DO SUL LTDA"}});
        t.Insert("KORVA_VEN.CLIENTE",
                 {{"CODIGO_CLIENTE", 4471}, {"RAZAO_SOCIAL", "SUPERMERCADOS IRMAOS ANDRADE DE CAMPO GRANDE LTDA"}});
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", 77}, {"CODIGO_ENTIDADE", 4471}, {"NOME", "SUPERMERCADOS IRMAOS ANDRADE DE CAMPO GRANDE LTDA"}});
        for (const auto& n : notas) {
            // The document number is 12000 plus the id, so note 701 shows as 12701. The output
            // note inserted after it repeats that number and the total, which keeps both tables in
            // agreement.
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n.id},
                                               {"SITUACAO", n.situacao},
                                               {"CODIGO_EMPRESA", 1},
                                               {"NUMERO_DOCUMENTO", 12000 + n.id},
                                               {"SERIE", "1"},
                                               {"ESPECIE", "NFE"},
                                               {"FORMA_EMISSAO", n.forma},
                                               {"ID_ENTIDADE_DEST", 77},
                                               {"NOME_DEST", "SUPERMERCADOS IRMAOS ANDRADE DE CAMPO GRANDE LTDA"},
                                               {"VALOR_TOTAL", 148273.55},
                                               {"DATA_EMISSAO", core::EncodeDate(2026, 12, 14)},
                                               {"DATA_SAIDA_ENTRADA", core::EncodeDate(2026, 12, 14)},
                                               {"CHAVE_ACESSO", "5026121234567800019555001000012" + std::to_string(n.id) + "100000701"}});
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n.id},
                                              {"ID_NOTA_FISCAL", n.id},
                                              {"NOTA_SAIDA", 12000 + n.id},
                                              {"CODIGO_EMPRESA", 1},
                                              {"SEQUENCIAL_ROMANEIO", 70},
                                              {"SEQUENCIAL_TRANSPORTADORA", 7},
                                              {"CODIGO_CLIENTE", 4471},
                                              {"VALOR_TOTAL", 148273.55}});
        }
        // List 14 holds load list numbers, not note ids: its one member, 70, brings in the five
        // notes through their output notes.
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 14}, {"NUMERO", 70}});
        auto* w = new TF_eDoc(ui::Application);
        for (ui::TabSheet* a : {w->TabSheetNFe, w->TabSheetNFSe, w->TabSheetOrdemCompra, w->TabSheetViagem,
                                w->TabSheetCTe, w->TabSheetMDFe})
            a->SetTabVisible(false);
        w->TabSheetRomaneio->SetTabVisible(true);
        w->PageControl1->SetActivePage(w->TabSheetRomaneio);
        w->Q_Romaneio->Open();
        foto(w, "09-TF_eDoc-Romaneio");
        delete w;
        // Takes load list 70 out of list 14 again so that it does not carry over into the windows
        // built after this one.
        t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14");
        // No rows are inserted for this window; what it can list comes from the notes already in
        // the database, above all the five just added.
        auto* e = new TF_eDocContingenciaEPEC(ui::Application, {});
        foto(e, "10-TF_eDocContingenciaEPEC");
        delete e;
    }
    {
        auto* d = new TF_eDocSetaChaveNFSe(ui::Application, nullptr, "501");
        d->edChave->SetText("ABCD-XYZW");
        foto(d, "05-TF_eDocSetaChaveNFSe");
        delete d;
    }
    {
        // The CT-e view over three CT-e of a carrier: in entry, authorised and endorsed, and a
        // paper freight bill.
        struct {
            // The third row differs from the first in its kind, CT instead of CTe, which is what
            // marks the paper bill.
            int id, numero;
            const char *situacao, *especie;
        } ctes[] = {{1, 1001, "D", "CTe"}, {2, 1002, "A", "CTe"}, {3, 1003, "D", "CT"}};
        for (const auto& c : ctes) {
            // The key is put together from 29 fixed digits, the number, six digits, the number
            // again and a closing 5: for 1001 that is 29 + 4 + 6 + 4 + 1 = 44 digits. The amounts
            // depend on the id, so the first row has cargo worth 478787.69 and a service of
            // 1472.00.
            t.Insert("KORVA_FIS.CTE", {{"ID_CTE", c.id},
                                       {"CODIGO_EMPRESA", 1},
                                       {"SITUACAO", c.situacao},
                                       {"ESPECIE", c.especie},
                                       {"FECHADO", 1},
                                       {"SERIE", "1"},
                                       {"NUMERO_DOCUMENTO", c.numero},
                                       {"TIPO_CTE", 0},
                                       {"FORMA_EMISSAO", 1},
                                       {"CHAVE_ACESSO", "50240311444777000161570010000" + std::to_string(c.numero) +
                                                            "100000" + std::to_string(c.numero) + "5"},
                                       {"DESTINATARIO_RAZAO_SOCIAL", "ATACADAO NOVA ERA LTDA"},
                                       {"VALOR_TOTAL_CARGA", 479787.69 - c.id * 1000},
                                       {"VALOR_PRESTACAO_SERVICO_TOTAL", 1471.0 + c.id}});
            // Adds the CT-e to list 15, as the direct inserts did for lists 14 and 20.
            InsereClausulaIn(15, Variant(c.id));
        }
        // The insurance row belongs to CT-e 2 alone, so the picture has an endorsed document next
        // to two without endorsement.
        t.Insert("KORVA_FIS.CTE_SEGURO", {{"ID_CTE_SEGURO", 2},
                                          {"ID_CTE", 2},
                                          {"RESPONSAVEL_SEGURO", 4},
                                          {"NUMERO_AVERBACAO", "06010000000000000002"},
                                          {"SITUACAO_AVERBACAO", "A"}});
        auto* w = new TF_eDoc(ui::Application);
        for (ui::TabSheet* aba : {w->TabSheetNFe, w->TabSheetRomaneio, w->TabSheetOrdemCompra, w->TabSheetViagem,
                                  w->TabSheetNFSe, w->TabSheetMDFe})
            aba->SetTabVisible(false);
        w->PageControl1->SetActivePage(w->TabSheetCTe);
        // This block builds the window itself and calls none of its opening methods, so the panel,
        // the two buttons and the caption that belong to this view are set by hand.
        w->Panel4->SetVisible(false);
        w->btnAverbarSeguro->SetVisible(true);
        w->btnDesfazerFaturamentoCTe->SetVisible(true);
        w->LblDanfeDacte->SetCaption("DACTE");
        w->Q_CTe->Open();
        foto(w, "06-TF_eDoc-CTe");
        delete w;
    }
    {
        // The MDF-e view over an authorised manifest: the print label and "Inserir Condutor".
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", 1},
                                    {"CODIGO_EMPRESA", 1},
                                    {"SITUACAO", "A"},
                                    {"SITUACAO_FECHAMENTO", "F"},
                                    {"FORMA_EMISSAO", 1},
                                    {"NUMERO_MDFE", 461},
                                    {"SERIE", "1"},
                                    {"CHAVE_ACESSO", "50261211222333000144580010000004611000004613"},
                                    {"EMITENTE_CNPJ", "11222333000144"},
                                    {"TOTAL_QUANTIDADE_NFE", 3},
                                    {"TOTAL_VALOR_MERCADORIA_TRANSP", 184532.7},
                                    {"TOTAL_PESO_BRUTO_CARGA", 18432.5}});
        InsereClausulaIn(16, Variant(1));
        auto* w = new TF_eDoc(ui::Application);
        for (ui::TabSheet* aba : {w->TabSheetNFe, w->TabSheetRomaneio, w->TabSheetOrdemCompra, w->TabSheetViagem,
                                  w->TabSheetCTe, w->TabSheetNFSe})
            aba->SetTabVisible(false);
        w->PageControl1->SetActivePage(w->TabSheetMDFe);
        w->Panel4->SetVisible(false);
        // The element type is spelled out because a bare braced list needs pointers of one same
        // type, while through ui::Control* buttons of different classes can stand together.
        for (ui::Control* b : std::initializer_list<ui::Control*>{w->btnDocumentos, w->btnInutiliza, w->btnComprovantes,
                                                                  w->btnObservacaoRomaneio})
            b->SetVisible(false);
        for (ui::Control* b : std::initializer_list<ui::Control*>{w->btnEncerraMDFe, w->btnObservacaoMDFe,
                                                                  w->btnInserirCondutor})
            b->SetVisible(true);
        w->LblDanfeDacte->SetCaption("DAMDFE");
        w->Q_MDFe->Open();
        foto(w, "08-TF_eDoc-MDFe");
        delete w;
    }
    {
        // The CT-e voiding dialog on the company's own carrier with one range granted.
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET CGC = '11.444.777/0001-61' WHERE CODIGO_EMPRESA = 1");
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30},
                                        {"CODIGO_ENTIDADE", 730},
                                        {"NOME", "FRIGORIFICO SUL TRANSPORTES"},
                                        {"CPF_CNPJ", "11.444.777/0001-61"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA",
                 {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 30}, {"GERAR_CONHECIMENTO_TRANSPORTE", 1}});
        // The granted range 998 to 1000 covers three numbers and ends just before CT-e 1001. The
        // range typed into the dialog further down, 1004 to 1006, starts just after 1003, so
        // neither overlaps a CT-e in the database.
        t.Insert("KORVA_FIS.CTE_INUTILIZACAO", {{"ID_CTE_INUTILIZACAO", 1},
                                                {"SERIE", "1"},
                                                {"NUMERO_INICIAL", 998},
                                                {"NUMERO_FINAL", 1000},
                                                {"DATA_CRIACAO", core::EncodeDate(2026, 12, 10)},
                                                {"USUARIO_CRIACAO", "FATURAMENTO"},
                                                {"MOTIVO", "Numeração pulada na troca do servidor"},
                                                {"CODIGO_EMPRESA", 1},
                                                {"NUMERO_PROTOCOLO", "150260000012345"},
                                                {"ID_ENTIDADE_EMIT", 30}});
        // Sets the company in the database session. It comes before the dialog is built, so that
        // the dialog finds company 1 from the start.
        t.Exec("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;");
        auto* d = new TF_Inutilizacao_CTe(ui::Application);
        d->Show();
        // The form is filled in but not submitted: the picture shows a request ready to send
        // beside the range already granted.
        d->edtSerie->SetText("1");
        d->edtFaixaInicial->SetText("1004");
        d->edtFaixaFinal->SetText("1006");
        d->memoMotivo->SetText("Numeros pulados por falha na emissao");
        foto(d, "07-TF_Inutilizacao_CTe");
        delete d;
    }
    // Folded to 0 or 1 on purpose: an exit status keeps just the low eight bits on POSIX systems,
    // so returning the count itself would turn 256 failures into success.
    return falhas ? 1 : 0;
}
