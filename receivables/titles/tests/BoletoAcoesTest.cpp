// The title editor's boleto actions by robot: what each asks of the title before it changes
// anything (a stored boleto, receipts, a value-changing instruction, a conversion, the
// withdrawal instruction, the NF-e), the supplementary window (the next free instalment, a
// past due date brought to today, the new title made and undone, undo refused once its
// boleto is stored).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "shell/forms/U_Notify.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_plugboleto/FakePlugBoleto.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1 (withdrawal instruction 90); customer 5; Bradesco account 902 "PM", homologated
// for collection species 2 ("CO"); species 1 is a wallet ("CA"). Titles 123-1 (200, 1.000,00
// due 15/03/2024) and 123-2 (201) exist; today is 13/03/2024.
class BoletoAcoes : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the database outlives the robot and the fake
    // service. `lista` is a plain pointer and goes earlier still, in TearDown, while all three are
    // alive.
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_plugboleto::FakePlugBoleto servico;
    // Owned by the fixture: made at the end of SetUp, deleted in TearDown. Editor opens it on the
    // titles a test needs, and the batch fixture marks rows in its query.
    TF_Titulo_Receber_Novo* lista = nullptr;

    void SetUp() override {
        // The whole suite hangs on this fixed clock. Title 200, due 11/03/2024, is two days past
        // due and the titles of 15/04/2024 are not, which is why the substitute of 200 is expected
        // with 13/03/2024. The 10:00 also gives dates a time part, so comparisons go through
        // DateOf.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        // The session stays in company 1 for every test, including the one that works on titles of
        // company 2. That keeps the session's company and the title's company apart where they
        // differ.
        t.Database().Session().SetCompany(db::Value(1));
        // The employee row below must carry the name the connection really uses, so it is read
        // from the database instead of being written as a constant. The right to see receivable
        // titles is set on that same row.
        const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CGC", "11444777000161"}});
        t.Insert("KORVA.CONFIG_KORVA", {{"PLANO_CONTAS_UNIFICADO", 0}});
        // With "-" the number 123-1 reads as 123, instalment 1. Tests about numbering delete and
        // insert this row again, or add another company's, to control which row comes first in the
        // table.
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"SEPARADOR_SUFIXO_PARCELA", "-"}});
        // The 90 here is the number quoted in the refusal messages and the one Retirada writes.
        // Changing it means changing all three together.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 90}});
        t.Insert("KORVA_RH.FUNCIONARIO",
                 {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_RECEBER", 1}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"TIPO", "R"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 10}, {"DESCRICAO", "VENDAS"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO",
                 {{"SEQUENCIAL_ESPECIE_TITULO", 4}, {"CODIGO_ESPECIE", "DM"}, {"DESCRICAO", "DUPLICATA"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "MERCADO CINCO"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"},
                                       {"CGC", "04252011000110"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 902}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 9}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
        // Number 67890 is repeated later under another bank, so in this data an account is
        // identified by bank and number together, not by number alone.
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 902}, {"CODIGO_BANCO", 237},
                                              {"SEQUENCIAL_AGENCIA", 9}, {"NUMERO_CONTA", "67890"}, {"DIGITO", "1"},
                                              {"NOME", "CONTA BRADESCO"}, {"TIPO_REMESSA", "PM"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}});
        // The single homologated pair is species 2 with account 902. Accounts 903 and 904, which
        // other tests add, get no row here, and that absence is what produces their homologation
        // warning.
        t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 2}, {"SEQUENCIAL_CONTA_CORRENTE", 902}});
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 90}, {"DESCRICAO", "RETIRADA DO BANCO"}});
        // Titles 200 and 201 share the base number 123, so instalments 1 and 2 are taken and the
        // next free one is 3. Title 200 is the one most tests open.
        Titulo(200, "123-1", "11/03/2024");
        Titulo(201, "123-2", "15/04/2024");
        Titulo(202, "124-1", "15/04/2024");
        Titulo(203, "125-1", "15/04/2024");
        // Titulo writes species 2 for every title, so 202 is moved to the wallet species
        // afterwards. The batch test relies on this to have 202 refused for its species.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 202");
        lista = new TF_Titulo_Receber_Novo(ui::Application, {});
    }
    void TearDown() override { delete lista; }

    // Inserts an approved title of 1.000,00 for company 1, customer 5, species 4, account 902.
    // Variants are made by an UPDATE after the call. The due date goes into both the current and
    // the original column, and the bank number is the key plus 300, so title 200 gets "500" and no
    // two titles share one.
    void Titulo(int chave, const char* numero, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", chave}, {"NUMERO_TITULO", numero}, {"CODIGO_EMPRESA", 1},
                  {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_CLIENTE", 5}, {"CODIGO_EMPENHO", 10},
                  {"SEQUENCIAL_ESPECIE_TITULO", 4}, {"ORIGEM", "D"}, {"SITUACAO_APROVACAO", "A"}, {"VALOR", 1000.0},
                  {"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 902}, {"ID_ESPECIE_COBRANCA", 2},
                  {"NUMERO_TITULO_BANCO", std::to_string(chave + 300)}, {"DATA_EMISSAO", "01/03/2024"},
                  {"DATA_VENCIMENTO", vencimento}, {"DATA_VENCIMENTO_ORIGINAL", vencimento}});
    }
    // Stores a bare boleto row, with no file name and no PDF: enough for the checks that ask
    // whether a boleto exists. A test that needs the document inserts its own row. The caller
    // picks the id and must keep it distinct within the test.
    void Boleto(int id, int titulo) {
        t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", id}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                     {"ORIGEM", "M"}, {"DATA_CRIACAO", "12/03/2024"}});
    }
    // A receipt of 400,00 of the title, of one kind: the editor's own, through the bank, in
    // cheques, in cash, or cash awaiting approval.
    enum class Recebido { Editor, Banco, Cheque, AVista, AguardandoAprovacao };
    // Each kind of receipt lives in its own table. The editor's own uses the title's key as row
    // key, while the others use fixed keys from 70 to 73, so a test can add one of each at most
    // unless it clears the table between. A new kind needs a case here and its table in the
    // clearing list of the conditions test, or its row would reach the next case.
    void Recebimento(int titulo, Recebido como = Recebido::Editor) {
        switch (como) {
            case Recebido::Editor:
                t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_RECEBER", {{"ID_RECEBIMENTO_TITULO_RECEBER", titulo},
                                                                  {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"VALOR", 400.0}});
                break;
            // A bank receipt takes two rows: the account movement first, then the receipt that
            // refers to it by key 70.
            case Recebido::Banco:
                t.Insert("KORVA_FIN.MOVIMENTO_BANCARIO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 70}, {"SEQUENCIAL_CONTA_CORRENTE", 902},
                                                          {"DATA", "12/03/2024"}, {"VALOR", 400.0}});
                t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 70}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                          {"DATA", "12/03/2024"}, {"VALOR_BRUTO", 400.0}, {"VALOR_LIQUIDO", 400.0}});
                break;
            case Recebido::Cheque:
                t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", {{"ID_RECEBIMENTO_TITULO_CHEQUE", 71}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                                 {"DATA", "12/03/2024"}, {"VALOR_BRUTO", 400.0}, {"VALOR_LIQUIDO", 400.0}});
                break;
            case Recebido::AVista:
                t.Insert("KORVA_FIN.RECEBIMENTO_FATURA", {{"SEQUENCIAL_RECEBIMENTO_FATURA", 72}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                          {"DATA", "12/03/2024"}, {"VALOR_BRUTO", 400.0}, {"VALOR_LIQUIDO", 400.0}});
                break;
            // Cash awaiting approval sits in a workflow table of another schema with situation
            // "P", yet the conditions test expects it to block a new boleto just as a completed
            // receipt does.
            case Recebido::AguardandoAprovacao:
                t.Insert("KORVA_GER.RECEBIMENTO_FATURA_WF", {{"ID_RECEBIMENTO_FATURA_WF", 73}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SITUACAO", "P"},
                                                             {"DATA", "12/03/2024"}, {"VALOR_BRUTO", 400.0}, {"VALOR_LIQUIDO", 400.0}});
                break;
        }
    }
    // Gives the title instruction 90, the one company 1 has configured as its withdrawal. The
    // title's key doubles as the instruction's key, so one call per title is the limit.
    void Retirada(int titulo) {
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", titulo},
                                                {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                {"CODIGO_INSTRUCAO_COBRANCA", 90}});
    }
    TContextoBoletoTitulo Dialogo() {
        TContextoBoletoTitulo c;
        c.cliente = [this] {
            plugboleto::Configuracao cfg;
            cfg.servico = servico.EnderecoServico();
            cfg.download = servico.EnderecoDownload();
            cfg.cnpjSoftwareHouse = "11222333000181";
            cfg.token = "0123456789abcdef0123456789abcdef";
            cfg.arquivoAutoridades = servico.ArquivoCertificadoServico();
            plugboleto::Interface i;
            i.espera = [](int) {};
            i.abre = [](const std::string&, const std::string&) {};
            return plugboleto::ClientePlugBoleto(t.Database(), cfg, i);
        };
        return c;
    }
    // The editor over one title (or all of company 1), the script run while it shows.
    void Editor(int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& script) {
        // A key opens that title alone, as in Abre(0, 200). Zero opens everything of company 1
        // instead, as Abre(1, 0), which is what the batch needs.
        lista->Abre(chave == 0 ? 1 : 0, chave);
        // The handler must be in place before the click, because the editor runs modally inside
        // B_AlteraClick. An exception that leaves the script skips the Close after it, so scripts
        // that expect one catch it themselves.
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            script(e);
            e.Close();
        });
        // Returns once the editor has closed. Callers can therefore let the script capture locals
        // by reference and check them, or the tables, right after Editor.
        lista->B_AlteraClick(nullptr);
    }
    // Runs a query that yields a single number, mostly a COUNT, and returns it as an integer.
    long long Conta(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

// Table-driven: each case prepares title 200, presses one action and expects one exact message,
// after which the number of titles must be unchanged.
TEST_F(BoletoAcoes, EachActionAsksItsConditionsBeforeItChangesAnything) {
    struct Caso {
        const char* nome;
        // Runs after the tables are cleared and before the editor opens, so the editor loads the
        // title with these rows already there.
        std::function<void()> prepara;
        // The button handlers share one signature, so a pointer to member lets the loop call
        // whichever one the case names, on the tab of the editor just opened.
        void (TAbaBoletoTitulo::*acao)(ui::Component*);
        ui::TMsgDlgType tipo;
        std::string mensagem;
    };
    // Some cases break two conditions at once and so pin the order of the questions. "substituto
    // com recebimento" has no withdrawal instruction either, yet the receipt message is expected,
    // so receipts are asked about first. The same holds for "complemento sem recebimento".
    const std::vector<Caso> casos = {
        {"complemento sem boleto", [] {}, &TAbaBoletoTitulo::btnComplementarClick, ui::mtInformation,
         "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"},
        {"substituto sem boleto", [] {}, &TAbaBoletoTitulo::btnSubstituirBoletoClick, ui::mtInformation,
         "Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!"},
        {"complemento sem recebimento", [this] { Boleto(1, 200); }, &TAbaBoletoTitulo::btnComplementarClick,
         ui::mtInformation,
         "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção "
         "Substituir!"},
        {"substituto com recebimento", [this] { Boleto(1, 200); Recebimento(200); },
         &TAbaBoletoTitulo::btnSubstituirBoletoClick, ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"substituto sem retirada", [this] { Boleto(1, 200); }, &TAbaBoletoTitulo::btnSubstituirBoletoClick,
         ui::mtInformation,
         "Operação não permitida! O título não possui a instrução (90) de retirada do banco. Por favor verifique!"},
        {"complemento sem retirada", [this] { Boleto(1, 200); Recebimento(200); },
         &TAbaBoletoTitulo::btnComplementarClick, ui::mtInformation,
         "Operação não permitida! O título não possui a instrução (90) de retirada do banco, ou já está baixado. Por "
         "favor verifique!"},
        {"substituto de um substituto",
         [this] {
             // Title 200 becomes the destination of a conversion of origin "B". It has no
             // withdrawal instruction either, so the message expected also shows that the
             // conversion is asked about before the instruction.
             Boleto(1, 200);
             t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER",
                      {{"SEQUENCIAL_CONVERSAO", 7}, {"SEQUENCIAL_TITULO_DESTINO", 200}, {"ORIGEM", "B"}});
         },
         &TAbaBoletoTitulo::btnSubstituirBoletoClick, ui::mtError,
         "Não é permitido gerar um Boleto Substituto de um Título que foi originado de um Boleto Substituto ou "
         "Complementar! "},
        {"atualizar com recebimento", [this] { Recebimento(200); }, &TAbaBoletoTitulo::btnNovoBoletoClick,
         ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        // Every kind of receipt is a history: a title paid in part through the bank, in cheques
        // or in cash (or awaiting approval) gets no new boleto for its whole value, nor a
        // substitute.
        {"atualizar com recebimento pelo banco", [this] { Recebimento(200, Recebido::Banco); },
         &TAbaBoletoTitulo::btnNovoBoletoClick, ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"atualizar com recebimento em cheque", [this] { Recebimento(200, Recebido::Cheque); },
         &TAbaBoletoTitulo::btnNovoBoletoClick, ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"atualizar com recebimento à vista", [this] { Recebimento(200, Recebido::AVista); },
         &TAbaBoletoTitulo::btnNovoBoletoClick, ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"atualizar com recebimento aguardando aprovação", [this] { Recebimento(200, Recebido::AguardandoAprovacao); },
         &TAbaBoletoTitulo::btnNovoBoletoClick, ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"substituto com recebimento pelo banco", [this] { Boleto(1, 200); Recebimento(200, Recebido::Banco); },
         &TAbaBoletoTitulo::btnSubstituirBoletoClick, ui::mtInformation,
         "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
         "Complementar!"},
        {"complemento com recebimento pelo banco, sem retirada", [this] { Boleto(1, 200); Recebimento(200, Recebido::Banco); },
         &TAbaBoletoTitulo::btnComplementarClick, ui::mtInformation,
         "Operação não permitida! O título não possui a instrução (90) de retirada do banco, ou já está baixado. Por "
         "favor verifique!"},
        {"nota não autorizada",
         [this] {
             // The boleto must exist for the action to have something to show. The invoice is then
             // reached in steps: title 200 to outgoing note 77, note 77 to NF-e 40, whose
             // situation is "R". The message quotes the document number 5501, not either key.
             Boleto(1, 200);
             t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 40}, {"SITUACAO", "R"}, {"NUMERO_DOCUMENTO", 5501}});
             // The two invoice tables are not cleared between cases; only the link to the title
             // is. That works because this is the last case and no other writes to them.
             t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 77}, {"ID_NOTA_FISCAL", 40}, {"CODIGO_EMPRESA", 1}});
             t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                      {{"SEQUENCIAL_TITULO_RECEBER", 200}, {"SEQUENCIAL_NOTA_SAIDA", 77}});
         },
         &TAbaBoletoTitulo::btnVisualizaBoletoClick, ui::mtError,
         "Só é possível visualizar o boleto se a Nota Fiscal 5501 estiver Autorizada! Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clearing happens at the start of each case, so no case inherits receipts, boletos or
        // conversions from the one before. Receipts are deleted before the bank movements they
        // refer to. The instruction table is not listed because no case calls Retirada; a case
        // that did would have to add it.
        for (const char* tabela :
             {"KORVA_FIN.TITULO_RECEBER_BOLETO", "KORVA_FIN.RECEBIMENTO_TITULO_RECEBER", "KORVA_FIN.RECEBIMENTO_TITULO",
              "KORVA_FIN.MOVIMENTO_BANCARIO", "KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", "KORVA_FIN.RECEBIMENTO_FATURA",
              "KORVA_GER.RECEBIMENTO_FATURA_WF", "KORVA_FIN.ITEM_CONVERSAO_RECEBER",
              "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        c.prepara();
        // Counted after the preparation and before the action, so the comparison at the end of the
        // loop sees only what the action did.
        const long long titulos = Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER");
        Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            // The button is enabled even when the action will be refused, so the refusal comes
            // from the handler's own questions and not from a disabled control.
            EXPECT_TRUE(e.abaBoleto->btnNovoBoleto->Enabled());
            // Registered before the call, since the box appears while the handler is still
            // running.
            robot.ExpectMessage(c.tipo, c.mensagem);
            // A handler may refuse by returning after its box or by raising EAbort; both are
            // accepted. Any other exception passes through and fails the case.
            try {
                (e.abaBoleto->*c.acao)(nullptr);
            } catch (const core::EAbort&) {
            }
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), titulos);
    }
}

// "Envia" hands the newest stored boleto to the notification window, with the subject and
// message of the title company's automatic text when the company e-mails boletos.
TEST_F(BoletoAcoes, EnviaLevaOBoletoANotificacaoComOTextoDaEmpresa) {
    // Two automatic texts belong to the same notification process, so the process alone can't tell
    // them apart. What selects one is the text key in the company's parameters.
    t.Insert("KORVA.PROCESSO_NOTIFICACAO", {{"ID_PROCESSO_NOTIFICACAO", 1}, {"DESCRICAO", "BOLETOS"}});
    t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 3}, {"ASSUNTO", "Boleto do seu título"},
                                  {"MENSAGEM", "Segue o boleto em anexo."}, {"ID_PROCESSO_NOTIFICACAO", 1}});
    t.Insert("KORVA.AUTO_TEXTO", {{"ID_AUTO_TEXTO", 4}, {"ASSUNTO", "De outra empresa"}, {"MENSAGEM", "outra"},
                                  {"ID_PROCESSO_NOTIFICACAO", 1}});
    // Another company's parameters come first in the table (its key is the lower one).
    t.Exec("DELETE FROM KORVA_FIN.PARAMETROS");
    // Company 0 also e-mails boletos, but with text 4. If the parameters were read without the
    // title's company, this row could be taken and the subject would be "De outra empresa".
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 0}, {"ENVIAR_EMAIL_BOLETO", 1}, {"ID_AUTO_TEXTO", 4}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"SEPARADOR_SUFIXO_PARCELA", "-"},
                                      {"ENVIAR_EMAIL_BOLETO", 1}, {"ID_AUTO_TEXTO", 3}});
    // Unlike the rows made by Boleto, this one has a file name and eight bytes of content, the
    // start of a PDF, because the notification needs a document to carry.
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 200},
                                                 {"ORIGEM", "M"}, {"DATA_CRIACAO", "12/03/2024"},
                                                 {"NOME_ARQUIVO", "boleto_123-1.pdf"},
                                                 {"BOLETO_IMPRESSO", db::Value(db::Blob{'%', 'P', 'D', 'F', '-', '1', '.', '4'})}});
    // Kept outside the script because the notification window is gone by the time they are
    // compared. If it never opened, both would still be empty and the checks would fail.
    std::string assunto, mensagem;
    Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The confirmation and the window both come up inside the single btnEnviaClick call, so
        // both are arranged beforehand.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Gerar Notificação para o Título Selecionado?", ui::mrYes);
        robot.OnModal("TF_Notify", [&](ui::Form& f) {
            auto& n = dynamic_cast<TF_Notify&>(f);
            assunto = n.edtAssunto->Text();
            mensagem = n.meMensagens->Text();
            n.Close();
        });
        e.abaBoleto->btnEnviaClick(nullptr);
    });
    EXPECT_EQ(assunto, "Boleto do seu título");
    EXPECT_EQ(mensagem, "Segue o boleto em anexo.");
}

// The NF-e of the title's own invoice decides, not another invoice's.
TEST_F(BoletoAcoes, OnlyTheTitlesOwnInvoiceDecidesWhetherABoletoShows) {
    // Two chains are laid side by side: title 201 to note 76 to NF-e 40 in situation "R", and
    // title 200 to note 77 to NF-e 41 in situation "A". A lookup not tied to the title would meet
    // the "R" one for title 200 too.
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 40}, {"SITUACAO", "R"}, {"NUMERO_DOCUMENTO", 5501}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 41}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 5502}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 76}, {"ID_NOTA_FISCAL", 40}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 77}, {"ID_NOTA_FISCAL", 41}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 201}, {"SEQUENCIAL_NOTA_SAIDA", 76}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 200}, {"SEQUENCIAL_NOTA_SAIDA", 77}});
    Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        e.abaBoleto->VerificaSituacaoNota(200);  // authorised: no box
        // The expectation is set after the first call, so it can be met only by the second one.
        robot.ExpectMessage(ui::mtError,
                            "Só é possível visualizar o boleto se a Nota Fiscal 5501 estiver Autorizada! Por favor, verifique!");
        // The check goes by the key it is given, not by the title the editor shows: the editor is
        // open on 200 and the refusal is for 201. The EAbort is what stops the caller from going
        // on to show the boleto.
        EXPECT_THROW(e.abaBoleto->VerificaSituacaoNota(201), core::EAbort);
    });
}

TEST_F(BoletoAcoes, TheSubstituteTakesTheNextFreeInstalmentAndIsUndoneUntilItsBoletoIsStored) {
    // A stored boleto, the withdrawal instruction and no receipt are together what the substitute
    // asks for. With a receipt the editor would point to "Complementar" instead.
    Boleto(1, 200);
    Retirada(200);
    // Another company's instalment separator comes first in the table.
    t.Exec("DELETE FROM KORVA_FIN.PARAMETROS");
    // Read without regard to company, the separator could come out as "/", which does not occur in
    // 123-1, and the instalment could not be told from the base number.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"SEPARADOR_SUFIXO_PARCELA", "/"}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"SEPARADOR_SUFIXO_PARCELA", "-"}});
    Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // This handler is registered while the editor is already showing and runs inside
        // btnSubstituirBoletoClick, one modal window within another.
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
            auto& j = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
            EXPECT_EQ(j.Caption(), "Título a Receber Detalhe - Boleto Substituto");
            EXPECT_EQ(j.edtTitulo->Text(), "123-3");  // 123-2 is taken
            EXPECT_EQ(core::DateOf(j.edtDataVencimento->Date()), core::EncodeDate(2024, 3, 13));  // was 11/03
            // Printing is not available while there is no substitute to print.
            EXPECT_FALSE(j.b_imprime->Enabled());
            // The account typed is the bank's: Itaú's account of the same number comes first.
            t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 8}, {"CODIGO_BANCO", 341}, {"CODIGO_AGENCIA", "0800"}});
            // Account 801 carries the same number 67890 and a lower key than 902. It is inserted
            // with the window already open, so the lookup on leaving the field has both to choose
            // from and must use the bank on the form.
            t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 801}, {"CODIGO_BANCO", 341},
                                                  {"SEQUENCIAL_AGENCIA", 8}, {"NUMERO_CONTA", "67890"},
                                                  {"NOME", "CONTA ITAU"}});
            robot.Replace(*j.edtContaCorrente, "67890");
            // The exit handler, called directly here, turns the typed number into an account. The
            // caption checked next shows which of the two it found.
            j.edtContaCorrenteExit(j.edtContaCorrente);
            EXPECT_EQ(j.txtDescricaoContaCorrente->Caption(), "CONTA BRADESCO");
            // The message ends with the key of the new title, which is not known in advance, so
            // only its fixed start is matched.
            robot.ExpectMessageContaining("Conversão realizada com sucesso! Gerado a Chave ");
            robot.Click(*j.B_Gravar);
            // One button serves both ways: once the substitute exists it undoes instead of saving.
            // TituloGerado holds the new title's key from here on.
            EXPECT_EQ(j.B_Gravar->Caption(), "&Desfazer");
            const std::int64_t novo = j.TituloGerado();
            // Reads the new title back from the table, so the number, the due date and the account
            // are checked as stored and not just as shown. Account 902 confirms that 801 was not
            // picked.
            EXPECT_EQ(t.Scalar("SELECT NUMERO_TITULO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || ' ' || "
                               "CODIGO_BANCO || ' ' || SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TITULO_RECEBER "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(novo))
                          .Text(),
                      "123-3 13/03/2024 237 902");
            // Its boleto stored: the conversion stays.
            Boleto(2, static_cast<int>(novo));
            // The question comes first and the refusal after the yes, so both boxes are expected
            // in this order for one click. The generated key must survive the refused attempt.
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente desfazer a Conversão do Título?", ui::mrYes);
            robot.ExpectMessage(ui::mtError, "Operação não permitida o boleto já foi impresso!");
            robot.Click(*j.B_Gravar);
            EXPECT_EQ(j.TituloGerado(), novo);
            // With that boleto gone the same click succeeds, which shows it was the only thing
            // holding the undo back.
            t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 2");
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente desfazer a Conversão do Título?", ui::mrYes);
            robot.ExpectMessage(ui::mtInformation, "Conversão desfeita com sucesso!");
            robot.Click(*j.B_Gravar);
            // Zero stands for no generated title. The window returns to its first state together
            // with it, ready to save again.
            EXPECT_EQ(j.TituloGerado(), 0);
            EXPECT_EQ(j.B_Gravar->Caption(), "&Gravar");
            j.Close();
        });
        e.abaBoleto->btnSubstituirBoletoClick(nullptr);
    });
    // The undo has to remove both the new title and the conversion items that tied it to title
    // 200. A leftover item would keep marking the title as converted.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-3'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
}

// The window proposes the instalment no title of that company, customer and species holds
// (another company's, customer's or species' 123-3 does not count), shows no substitute while
// only another title has one, and refuses a bank that does not exist.
TEST_F(BoletoAcoes, TheSubstituteWindowReadsItsOwnTitlesAndBank) {
    using Janela = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
    // Title 200 meets the conditions of the substitute, so the window opens and the test can look
    // at what it proposes.
    Boleto(1, 200);
    Retirada(200);
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 5}, {"CODIGO_ESPECIE", "NP"}, {"DESCRICAO", "NOTA"}});
    // Three titles numbered 123-3 are made alike and then each is changed in one respect: 210 in
    // company, 211 in customer, 212 in species. Should the search for a free number ignore any of
    // the three, 123-3 would look taken.
    Titulo(210, "123-3", "15/04/2024");
    Titulo(211, "123-3", "15/04/2024");
    Titulo(212, "123-3", "15/04/2024");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 210");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 6 WHERE SEQUENCIAL_TITULO_RECEBER = 211");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ESPECIE_TITULO = 5 WHERE SEQUENCIAL_TITULO_RECEBER = 212");
    // Title 203 already has a substitute of its own.
    Janela::GeraComplementar({203, "125-2", 0, 2, 237, 902, core::EncodeDate(2024, 3, 13), "S", "VA"});
    // Title 203 already has a conversion by now. The window for 200 must still start with no
    // generated title and with "&Gravar", or the button would undo another title's substitute.
    Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
            auto& j = dynamic_cast<Janela&>(f);
            EXPECT_EQ(j.edtTitulo->Text(), "123-3");
            EXPECT_EQ(j.TituloGerado(), 0);
            EXPECT_EQ(j.B_Gravar->Caption(), "&Gravar");
            // No bank 999 exists in the data. The save must stop at the warning, and the checks
            // around it confirm that nothing was generated.
            robot.Replace(*j.edtBanco, "999");
            robot.ExpectMessage(ui::mtWarning, "Banco inválido! Verifique!");
            robot.Click(*j.B_Gravar);
            EXPECT_EQ(j.TituloGerado(), 0);
            j.Close();
        });
        e.abaBoleto->btnSubstituirBoletoClick(nullptr);
    });
    // The three prepared titles are the whole count; a fourth would mean that the refused save had
    // made one.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-3'"), 3);  // the three others
}

// The two steps alone: the substitute made from its title with the values given, undone whole;
// a title that does not exist makes nothing.
TEST_F(BoletoAcoes, TheSubstituteIsMadeAndUndoneByItsSteps) {
    using Janela = TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar;
    Janela::GeraComplementar({200, "123-3", 0, 2, 237, 902, core::EncodeDate(2024, 3, 13), "S", "VA"});
    // The due date is the one passed in, not the 11/03/2024 of title 200. Bank, account and
    // collection species are likewise read back from the row that was made.
    EXPECT_EQ(t.Scalar("SELECT NUMERO_TITULO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || ' ' || CODIGO_BANCO "
                       "|| ' ' || SEQUENCIAL_CONTA_CORRENTE || ' ' || ID_ESPECIE_COBRANCA FROM KORVA_FIN.TITULO_RECEBER "
                       "WHERE NUMERO_TITULO = '123-3'")
                  .Text(),
              "123-3 13/03/2024 237 902 2");
    // One conversion writes two items, and the table was empty before, so the undo has to take
    // both away.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 2);
    // The undo is given the key of the original title, 200, not that of the substitute, and finds
    // the generated title from there.
    Janela::DesfazComplementar(200);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-3'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
    // No title 999 exists to copy from. The call must fail with an exception, and the count after
    // it checks that no title 999-1 was left half made.
    EXPECT_THROW(Janela::GeraComplementar({999, "999-1", 0, 2, 237, 902, core::EncodeDate(2024, 3, 13), "S", "VA"}),
                 std::exception);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '999-1'"), 0);
}

// A title of company 2 numbers its substitute by company 2's separator, whatever another
// company's is; the print of a substitute without its boleto checks the homologation of the
// account the new title got and names that account when it is not.
TEST_F(BoletoAcoes, TheSubstituteOfAnotherCompanyAndThePrintOfItsAccount) {
    // Company 2 needs its own sales parameters as well as its separator. Its withdrawal
    // instruction is also 90, so Retirada serves its titles unchanged.
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}, {"CGC", "11222333000181"}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"SEPARADOR_SUFIXO_PARCELA", "."}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 90}});
    // Titulo always writes company 1, so both titles are moved to company 2 by the UPDATE that
    // follows. Company 1 keeps "-" and is still the session's company, so the "." in the number
    // expected can come only from the title's own company.
    Titulo(210, "123.1", "15/04/2024");
    Titulo(211, "123.2", "15/04/2024");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2, CODIGO_EMPRESA_LOCAL = 2 "
           "WHERE SEQUENCIAL_TITULO_RECEBER IN (210, 211)");
    // The account the substitute is sent to, not homologated for the species.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 904}, {"CODIGO_BANCO", 237},
                                          {"SEQUENCIAL_AGENCIA", 9}, {"NUMERO_CONTA", "22222"}, {"DIGITO", "3"},
                                          {"NOME", "CONTA NOVA"}});
    Boleto(1, 210);
    Retirada(210);
    Editor(210, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
            auto& j = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
            EXPECT_EQ(j.edtTitulo->Text(), "123.3");  // 123.2 is taken
            robot.Replace(*j.edtContaCorrente, "22222");
            j.edtContaCorrenteExit(j.edtContaCorrente);
            robot.ExpectMessageContaining("Conversão realizada com sucesso! Gerado a Chave ");
            // Saving comes before printing because the print works on the generated title, whose
            // account is now 904.
            robot.Click(*j.B_Gravar);
            // The account appears by its number, 22222, not by its key 904, and species 2 is
            // padded to five digits as 00002.
            robot.ExpectMessage(ui::mtWarning,
                                "ATENÇÃO: Não está homologada a impressão de boleto para a conta 22222, espécie de "
                                "cobrança 00002 e não será possível a emissão do boleto, por favor, contacte o "
                                "administrador do sistema!");
            robot.Click(*j.b_imprime);
            // Checked before the window closes, so the warning is known to have come from the
            // print button and not from something later.
            EXPECT_EQ(robot.PendingExpectations(), 0);
            j.Close();
        });
        e.abaBoleto->btnSubstituirBoletoClick(nullptr);
    });
    // The substitute is not undone here: it stays stored in company 2 on account 904 even though
    // its boleto can't be printed.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123.3' AND CODIGO_EMPRESA = 2 "
                    "AND SEQUENCIAL_CONTA_CORRENTE = 904"),
              1);
}

// The holder's batch ("Atualizar" with the batch flag): every checked title without a boleto,
// in the holder's order. The first issued shows the boleto window; the next take its choices
// without it; each title that may not have one keeps why as its inconsistency (earlier ones
// replaced); a title with receipts stops the whole batch.
class BoletoAcoesLote : public BoletoAcoes {
protected:
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's settings.
    std::filesystem::path ini = std::filesystem::temp_directory_path() /
                                ("boleto-lote-" + std::to_string(::getpid()) + ".ini");
    void SetUp() override {
        BoletoAcoes::SetUp();
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the environment variable points to it. The batch reaches the fake service through
        // these settings.
        std::ofstream(ini) << "[PlugBoleto]\nServico=" << servico.EnderecoServico()
                           << "\nDownload=" << servico.EnderecoDownload()
                           << "\nCertificado=" << servico.ArquivoCertificadoServico()
                           << "\nCnpjSoftwareHouse=11222333000181\n";
        ::setenv("KORVA_SETTINGS", ini.c_str(), 1);
        ::setenv("KORVA_PLUGBOLETO_TOKEN", "0123456789abcdef0123456789abcdef", 1);
        // Two titles the batch must leave alone for different reasons: 204 gets a boleto below,
        // and 205 is left unchecked by Lote.
        Titulo(204, "126-1", "15/04/2024");
        Titulo(205, "127-1", "15/04/2024");
        // 206 is collected by an account the species is not homologated for.
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 903}, {"CODIGO_BANCO", 237},
                                              {"SEQUENCIAL_AGENCIA", 9}, {"NUMERO_CONTA", "11111"}, {"DIGITO", "2"},
                                              {"TIPO_REMESSA", "PM"}});
        // Created on account 902 like the rest and moved to 903 by the UPDATE, which leaves the
        // missing homologation as the reason for its refusal.
        Titulo(206, "128-1", "15/04/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 903 WHERE SEQUENCIAL_TITULO_RECEBER = 206");
        Boleto(9001, 204);  // past the sequence's first keys
        // A settlement date makes 203 a settled title, one of the three that are refused with a
        // reason of their own.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('12/03/2024', 'DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 203");
        // An inconsistency of an earlier batch: the title's own go, another's stay.
        for (int titulo : {200, 204})
            t.Insert("KORVA_FIN.TITULO_RECEB_INCONSISTENCIA", {{"ID_TITULO_RECEB_INCONSISTENCIA", 900 + titulo},
                                                               {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                               {"MENSAGEM", "de um lote anterior"}});
    }
    // The environment belongs to the whole process, so it is restored here for the tests that run
    // later. Removing the file with an error code can't throw, and the base TearDown still runs to
    // delete the list.
    void TearDown() override {
        ::unsetenv("KORVA_SETTINGS");
        ::unsetenv("KORVA_PLUGBOLETO_TOKEN");
        std::error_code ec;
        std::filesystem::remove(ini, ec);
        BoletoAcoes::TearDown();
    }
    // Checks every title of the holder but 205 and runs the batch from the editor.
    void Lote(TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* q = lista->Q_Titulo_Receber;
        // A row still being edited is posted first, so that the walk starts from a settled
        // dataset.
        if (q->State() != db::DataSetState::Browse) q->Post();
        for (q->First(); !q->Eof(); q->Next()) {
            q->Edit();
            // Every row gets an explicit mark, 0 for 205 and 1 for the others, so nothing depends
            // on what the column held before.
            q->FieldByName("check")->SetAsInteger(q->FieldByName("CHAVE")->AsInteger() == 205 ? 0 : 1);
            q->Post();
        }
        // The marks are the holder's, never the titles': the editor closes with nothing to save.
        struct Desmarca {
            db::Query* q;
            // As a destructor this also runs when the batch throws. The marks are therefore
            // dropped before the exception reaches the script and before the editor is closed.
            ~Desmarca() { q->CancelUpdates(); }
        } desmarca{q};
        // The flag makes the same button work through the checked rows of the list instead of the
        // title in the editor, so it has to be set before the click.
        e.abaBoleto->ImpressaoBoletoPelaTelaTituloReceber = true;
        e.abaBoleto->btnNovoBoletoClick(nullptr);
    }
    void Aguarda(int vezes) {
        // Queues one handler for each waiting window expected. Each moves the robot's clock
        // forward by 6000, so the wait can finish without real time passing.
        for (int i = 0; i < vezes; ++i) robot.OnModal("TF_Aguarde_PlugBoleto", [&](ui::Form&) { robot.Advance(6000); });
    }
    // Puts all the inconsistencies into one text, a "title: message" line per row in title order.
    // A single comparison then catches a missing, extra or changed entry.
    std::string Inconsistencias() {
        db::Query q(&t.Database());
        q.SQL().Add("SELECT SEQUENCIAL_TITULO_RECEBER, MENSAGEM FROM KORVA_FIN.TITULO_RECEB_INCONSISTENCIA "
                    "ORDER BY SEQUENCIAL_TITULO_RECEBER, ID_TITULO_RECEB_INCONSISTENCIA");
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next()) r += q.Fields(0)->AsString() + ": " + q.Fields(1)->AsString() + "\n";
        return r;
    }
};

TEST_F(BoletoAcoesLote, EveryCheckedTitleWithoutABoletoIsIssuedOrKeepsWhyNot) {
    // Counts openings of the boleto window, since two boletos stored would not by themselves show
    // that it was asked for once.
    int janelas = 0;
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form& f) {
        ++janelas;
        auto& j = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        // Typed a single time for title 200. Finding the same justification on the boleto of 201
        // is the evidence that the choices were carried over.
        robot.Replace(*j.mmJustificativa, "boletos do lote de marco");
        robot.Click(*j.B_Imprime);
        j.Close();
    });
    Aguarda(4);  // each title's PDF and each print
    // Key 0 opens all of company 1's titles, so the batch has 200 to 206 to go through.
    Editor(0, [&](TF_Titulo_Receber_Novo_Detalhe& e) { Lote(e); });
    EXPECT_EQ(janelas, 1);  // the second title took the first one's choices
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER IN (200, 201) "
                    "AND ORIGEM = 'M' AND JUSTIFICATIVA = 'boletos do lote de marco'"),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER NOT IN (200, 201)"),
              1);  // 204's own, from before
    // Two registrations reached the service, one for each title issued; the refused titles were
    // turned away before being sent.
    EXPECT_EQ(servico.Registrados().size(), 2u);
    // Title 200 lost its earlier entry when it was processed and gained none, having been issued.
    // Title 204 kept its entry because it already had a boleto and was passed over. Title 205 was
    // unchecked and has no line, and 202, 203 and 206 each have their own reason.
    EXPECT_EQ(Inconsistencias(),
              "202: Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!\n"
              "203: Não é permitido gerar boleto de títulos liquidados!\n"
              "204: de um lote anterior\n"
              "206: ATENÇÃO: Não está homologada a impressão de boleto para a conta \" 11111 \", espécie de cobrança "
              "00002 e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!\n");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 206"), 0);
}

TEST_F(BoletoAcoesLote, ATitleWithReceiptsStopsTheWholeBatch) {
    // Title 201 comes right after 200 in the list, so the batch issues one boleto and then meets
    // the receipt.
    Recebimento(201);
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto", [&](ui::Form& f) {
        auto& j = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto&>(f);
        robot.Replace(*j.mmJustificativa, "boletos do lote de marco");
        robot.Click(*j.B_Imprime);
        j.Close();
    });
    // Half of what the full batch needs: just title 200 gets as far as its PDF and its print.
    Aguarda(2);
    std::string erro;
    Editor(0, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // In the batch this refusal arrives as an exception carrying the text, where the single
        // title shows a box. It is caught inside the script so that the editor is still closed
        // normally.
        try {
            Lote(e);
        } catch (const core::Exception& x) {
            erro = x.what();
        }
    });
    EXPECT_EQ(erro,
              "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção "
              "Complementar!");
    // What was issued before the stop stays: the boleto of 200 is not taken back when 201 ends the
    // batch.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 200"), 1);
    // The list compared next also lacks title 200's earlier entry, because 200 was fully processed
    // before the stop.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 201"), 0);
    // Nothing after it was looked at: 202 and 203 keep no inconsistency.
    EXPECT_EQ(Inconsistencias(), "204: de um lote anterior\n");
}

}  // namespace
