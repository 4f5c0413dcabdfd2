// The title editor's boleto actions by robot: what each asks of the title before it changes
// anything (a stored boleto, receipts, a value-changing instruction, a conversion, the
// withdrawal instruction, the NF-e), the supplementary window (the next free instalment, a
// past due date brought to today, the new title made and undone, undo refused once its
// boleto is stored).
#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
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
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_plugboleto::FakePlugBoleto servico;
    TF_Titulo_Receber_Novo* lista = nullptr;

    void SetUp() override {
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        t.Database().Session().SetCompany(db::Value(1));
        const std::string usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CGC", "11444777000161"}});
        t.Insert("KORVA.CONFIG_KORVA", {{"PLANO_CONTAS_UNIFICADO", 0}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"SEPARADOR_SUFIXO_PARCELA", "-"}});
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
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 902}, {"CODIGO_BANCO", 237},
                                              {"SEQUENCIAL_AGENCIA", 9}, {"NUMERO_CONTA", "67890"}, {"DIGITO", "1"},
                                              {"NOME", "CONTA BRADESCO"}, {"TIPO_REMESSA", "PM"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA",
                 {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}});
        t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 2}, {"SEQUENCIAL_CONTA_CORRENTE", 902}});
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 90}, {"DESCRICAO", "RETIRADA DO BANCO"}});
        Titulo(200, "123-1", "11/03/2024");
        Titulo(201, "123-2", "15/04/2024");
        Titulo(202, "124-1", "15/04/2024");
        Titulo(203, "125-1", "15/04/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 202");
        lista = new TF_Titulo_Receber_Novo(ui::Application, {});
    }
    void TearDown() override { delete lista; }

    void Titulo(int chave, const char* numero, const char* vencimento) {
        t.Insert("KORVA_FIN.TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", chave}, {"NUMERO_TITULO", numero}, {"CODIGO_EMPRESA", 1},
                  {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_CLIENTE", 5}, {"CODIGO_EMPENHO", 10},
                  {"SEQUENCIAL_ESPECIE_TITULO", 4}, {"ORIGEM", "D"}, {"SITUACAO_APROVACAO", "A"}, {"VALOR", 1000.0},
                  {"CODIGO_BANCO", 237}, {"SEQUENCIAL_CONTA_CORRENTE", 902}, {"ID_ESPECIE_COBRANCA", 2},
                  {"NUMERO_TITULO_BANCO", std::to_string(chave + 300)}, {"DATA_EMISSAO", "01/03/2024"},
                  {"DATA_VENCIMENTO", vencimento}, {"DATA_VENCIMENTO_ORIGINAL", vencimento}});
    }
    void Boleto(int id, int titulo) {
        t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", id}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                     {"ORIGEM", "M"}, {"DATA_CRIACAO", "12/03/2024"}});
    }
    void Recebimento(int titulo) {
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_RECEBER",
                 {{"ID_RECEBIMENTO_TITULO_RECEBER", titulo}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"VALOR", 400.0}});
    }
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
        lista->Abre(chave == 0 ? 1 : 0, chave);
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            script(e);
            e.Close();
        });
        lista->B_AlteraClick(nullptr);
    }
    long long Conta(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

TEST_F(BoletoAcoes, EachActionAsksItsConditionsBeforeItChangesAnything) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        void (TAbaBoletoTitulo::*acao)(ui::Component*);
        ui::TMsgDlgType tipo;
        std::string mensagem;
    };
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
        {"nota não autorizada",
         [this] {
             Boleto(1, 200);
             t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 40}, {"SITUACAO", "R"}, {"NUMERO_DOCUMENTO", 5501}});
             t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 77}, {"ID_NOTA_FISCAL", 40}, {"CODIGO_EMPRESA", 1}});
             t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                      {{"SEQUENCIAL_TITULO_RECEBER", 200}, {"SEQUENCIAL_NOTA_SAIDA", 77}});
         },
         &TAbaBoletoTitulo::btnVisualizaBoletoClick, ui::mtError,
         "Só é possível visualizar o boleto se a Nota Fiscal 5501 estiver Autorizada! Por favor, verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"KORVA_FIN.TITULO_RECEBER_BOLETO", "KORVA_FIN.RECEBIMENTO_TITULO_RECEBER",
                                   "KORVA_FIN.ITEM_CONVERSAO_RECEBER", "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        c.prepara();
        const long long titulos = Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER");
        Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_TRUE(e.abaBoleto->btnNovoBoleto->Enabled());
            robot.ExpectMessage(c.tipo, c.mensagem);
            try {
                (e.abaBoleto->*c.acao)(nullptr);
            } catch (const core::EAbort&) {
            }
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER"), titulos);
    }
}

TEST_F(BoletoAcoes, TheSubstituteTakesTheNextFreeInstalmentAndIsUndoneUntilItsBoletoIsStored) {
    Boleto(1, 200);
    Retirada(200);
    Editor(200, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [&](ui::Form& f) {
            auto& j = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar&>(f);
            EXPECT_EQ(j.Caption(), "Título a Receber Detalhe - Boleto Substituto");
            EXPECT_EQ(j.edtTitulo->Text(), "123-3");  // 123-2 is taken
            EXPECT_EQ(core::DateOf(j.edtDataVencimento->Date()), core::EncodeDate(2024, 3, 13));  // was 11/03
            EXPECT_FALSE(j.b_imprime->Enabled());
            robot.ExpectMessageContaining("Conversão realizada com sucesso! Gerado a Chave ");
            robot.Click(*j.B_Gravar);
            EXPECT_EQ(j.B_Gravar->Caption(), "&Desfazer");
            const std::int64_t novo = j.TituloGerado();
            EXPECT_EQ(t.Scalar("SELECT NUMERO_TITULO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') || ' ' || "
                               "CODIGO_BANCO || ' ' || SEQUENCIAL_CONTA_CORRENTE FROM KORVA_FIN.TITULO_RECEBER "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(novo))
                          .Text(),
                      "123-3 13/03/2024 237 902");
            // Its boleto stored: the conversion stays.
            Boleto(2, static_cast<int>(novo));
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente desfazer a Conversão do Título?", ui::mrYes);
            robot.ExpectMessage(ui::mtError, "Operação não permitida o boleto já foi impresso!");
            robot.Click(*j.B_Gravar);
            EXPECT_EQ(j.TituloGerado(), novo);
            t.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE ID_TITULO_RECEBER_BOLETO = 2");
            robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente desfazer a Conversão do Título?", ui::mrYes);
            robot.ExpectMessage(ui::mtInformation, "Conversão desfeita com sucesso!");
            robot.Click(*j.B_Gravar);
            EXPECT_EQ(j.TituloGerado(), 0);
            EXPECT_EQ(j.B_Gravar->Caption(), "&Gravar");
            j.Close();
        });
        e.abaBoleto->btnSubstituirBoletoClick(nullptr);
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = '123-3'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
}

}  // namespace
