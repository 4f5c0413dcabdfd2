// The billing-date control and the dashboard: the counters per fiscal state, the day's
// state, opening and closing the day (and their refusals), the list behind a counter.
#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/tests/Fixture.h"
#include "platform/core/Format.h"

namespace fat {
namespace {

class Painel : public Bancada {
protected:
    core::TDateTime hoje = core::EncodeDate(2024, 3, 13);
    int proximaNF = 1;

    void SetUp() override {
        Bancada::SetUp();
        Parametro(1, "ATIVAR_CONTROLE_DT_FATURAMENTO", 1);
        t.Database().Session().SetUser("MARIA");
        Romaneio(10);
    }

    // An outgoing note of load list 10 with its electronic document; returns its number.
    int NotaFiscal(const char* pedido, const char* situacaoNF, int forma, core::TDateTime saida, Row extra = {}) {
        int p = Pedido(10, pedido);
        int nf = proximaNF++;
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", nf}, {"SITUACAO", situacaoNF}, {"FORMA_EMISSAO", forma}});
        int n = proximaNota++;
        Row r{{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", n},        {"CODIGO_EMPRESA", 1},
              {"SEQUENCIAL_ROMANEIO", 10},  {"SEQUENCIAL_PEDIDO", p}, {"SITUACAO", "I"},
              {"ID_NOTA_FISCAL", nf},       {"ORIGEM", "A"},          {"DATA_SAIDA", saida}};
        Junta(r, extra);
        t.Insert("KORVA_MAT.NOTA_SAIDA", r);
        return n;
    }

    std::string Contadores(TF_Faturamento& f) {
        std::string out;
        for (ui::DBText* c : {f.painel.DBTXT_Faturadas, f.painel.DBTXT_Autorizadas, f.painel.DBTXT_Digitacao, f.painel.DBTXT_Processamento,
                              f.painel.DBTXT_Contingencia, f.painel.DBTXT_Anteriores, f.painel.DBTXT_Denegadas, f.painel.DBTXT_Canceladas})
            out += (out.empty() ? "" : " ") + c->Caption();
        return out;
    }

    // The day's state as the panel shows it: label (or "-"), then Abrir and Fechar enabled.
    std::string Estado(TF_Faturamento& f) {
        std::string label = f.painel.pnl_EtiquetaSituacaoFat->Visible() ? f.painel.pnl_EtiquetaSituacaoFat->Caption() : "-";
        return label + " " + (f.painel.btn_abrir->Enabled() ? "abrir" : "") + "/" + (f.painel.btn_Fechar->Enabled() ? "fechar" : "");
    }

    void Controle(core::TDateTime dia, const char* situacao, int empresa = 1) {
        t.Insert("KORVA_FIS.CONTROLE_DATA_FATURAMENTO", {{"ID_CONTROLE_DATA_FATURAMENTO", int(dia) % 100000},
                                                         {"CODIGO_EMPRESA", empresa},
                                                         {"DATA_FATURAMENTO", dia},
                                                         {"USUARIO_ABERTURA", "JOSE"},
                                                         {"DATA_ABERTURA", dia + 0.25},
                                                         {"SITUACAO", situacao}});
    }
    std::string SituacaoNoBanco(core::TDateTime dia) {
        db::Value v = t.Scalar(
            "SELECT SITUACAO FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = 1 AND DATA_FATURAMENTO = "
            "TO_DATE('" +
            core::FormatDateTime("dd/mm/yyyy", dia) + "', 'DD/MM/YYYY')");
        return v.IsNull() ? "-" : v.Text();
    }
};

TEST_F(Painel, CountsTheDaysNotesByFiscalState) {
    NotaFiscal("F", "A", 1, hoje + 0.4);  // Faturadas, Autorizadas
    NotaFiscal("A", "A", 1, hoje);
    NotaFiscal("A", "A", 1, hoje);
    NotaFiscal("F", "D", 1, hoje);  // Faturadas, Digitação
    NotaFiscal("A", "P", 1, hoje);  // Processamento
    NotaFiscal("A", "P", 1, hoje);
    NotaFiscal("A", "P", 2, hoje);      // Contingências
    NotaFiscal("A", "P", 5, hoje - 1);  // Anteriores
    NotaFiscal("A", "P", 4, hoje - 4);
    NotaFiscal("A", "P", 3, hoje - 1);
    NotaFiscal("A", "G", 1, hoje);  // Denegadas
    NotaFiscal("A", "C", 2, hoje);  // Canceladas, whatever the emission form
    NotaFiscal("A", "C", 1, hoje);
    // Counted nowhere: another day, a manual note, another company, normal emission of
    // an earlier day still in processing.
    NotaFiscal("F", "A", 1, hoje + 1);
    NotaFiscal("F", "A", 1, hoje, {{"ORIGEM", "M"}});
    NotaFiscal("F", "A", 1, hoje, {{"CODIGO_EMPRESA", 2}});
    NotaFiscal("A", "P", 1, hoje - 1);

    auto* f = Abre();
    EXPECT_TRUE(f->pnl_DataFaturamento->Visible());
    EXPECT_FALSE(f->pnl_dataFaturamentoOriginal->Visible());
    EXPECT_EQ(f->pnlTopoPrincipalFaturamento->Height(), 130);
    EXPECT_FALSE(f->painel.TMR_Painel->Enabled());
    EXPECT_DOUBLE_EQ(f->edtDataFaturamentoControle->Date(), hoje);
    //                           F A DI P CO COA D C
    EXPECT_EQ(Contadores(*f), "2 3 1 2 1 3 1 2");

    // A new date refreshes counters and state at once, without a button.
    Controle(hoje - 1, "F");
    robot.PickDate(*f->edtDataFaturamentoControle, hoje - 1);
    // That day's contingency notes are its own; only the one of the 10th is earlier.
    EXPECT_EQ(Contadores(*f), "0 0 0 1 2 1 0 0");
    EXPECT_EQ(Estado(*f), "FECHADO abrir/");

    // "<Todas>" counts nothing.
    f->combo_empresas->UserSelect(3);
    EXPECT_EQ(Contadores(*f), "0 0 0 0 0 0 0 0");
}

TEST_F(Painel, AtualizarReadsTheCountersAgain) {
    auto* f = Abre();
    EXPECT_EQ(Contadores(*f), "0 0 0 0 0 0 0 0");
    NotaFiscal("A", "G", 1, hoje);
    EXPECT_EQ(Contadores(*f), "0 0 0 0 0 0 0 0");
    robot.Click(*f->painel.btnAtualizar);
    EXPECT_EQ(Contadores(*f), "0 0 0 0 0 0 1 0");
}

TEST_F(Painel, TheDaysStateDecidesLabelAndButtons) {
    struct Caso {
        const char* situacao;  // nullptr: no row
        const char* estado;
        ui::TColor cor;
    } casos[] = {{nullptr, "- abrir/", 0},
                 {"P", "- abrir/", 0},
                 {"X", "- abrir/", 0},
                 {"A", "ABERTO /fechar", ui::clGreen},
                 {"F", "FECHADO abrir/", ui::clGray}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao ? c.situacao : "sem linha");
        t.Exec("DELETE FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
        if (c.situacao) Controle(hoje, c.situacao);
        auto* f = Abre();
        EXPECT_EQ(Estado(*f), c.estado);
        if (c.cor) {
            EXPECT_EQ(f->painel.pnl_EtiquetaSituacaoFat->Color(), c.cor);
        }
        ui::FreeAndNil(F_Faturamento);
    }
}

TEST_F(Painel, OpensAndClosesTheBillingDay) {
    auto* f = Abre();
    EXPECT_EQ(Estado(*f), "- abrir/");

    // Anything but Yes leaves the day as it was.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja Abrir o Faturamento do dia 13/03/2024?", ui::mrNo);
    robot.Click(*f->painel.btn_abrir);
    EXPECT_EQ(SituacaoNoBanco(hoje), "-");

    robot.ExpectMessage(ui::mtConfirmation, "Deseja Abrir o Faturamento do dia 13/03/2024?", ui::mrYes);
    robot.Click(*f->painel.btn_abrir);
    EXPECT_EQ(SituacaoNoBanco(hoje), "A");
    EXPECT_EQ(Estado(*f), "ABERTO /fechar");
    EXPECT_EQ(f->painel.DBTXT_UsuarioAbertura->Caption(), "MARIA 13/03/2024 10:00:00");

    robot.SetNow(agora + 1.0 / 24);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja Fechar o Faturamento do dia 13/03/2024?", ui::mrYes);
    robot.Click(*f->painel.btn_Fechar);
    EXPECT_EQ(SituacaoNoBanco(hoje), "F");
    EXPECT_EQ(Estado(*f), "FECHADO abrir/");
    EXPECT_EQ(f->painel.DBTXT_UsuarioFechamento->Caption(), "MARIA 13/03/2024 11:00:00");

    // A closed day may be opened again; its closing goes.
    robot.ExpectMessage(ui::mtConfirmation, "Deseja Abrir o Faturamento do dia 13/03/2024?", ui::mrYes);
    robot.Click(*f->painel.btn_abrir);
    EXPECT_EQ(Estado(*f), "ABERTO /fechar");
    EXPECT_EQ(f->painel.DBTXT_UsuarioFechamento->Caption(), " ");
}

TEST_F(Painel, ClosingWithUntransmittedContingencyNotesAsksFirst) {
    Controle(hoje, "A");
    NotaFiscal("A", "P", 2, hoje);
    NotaFiscal("A", "P", 3, hoje - 1);  // another day's: not this day's question
    auto* f = Abre();
    const std::string pergunta =
        "Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?";
    robot.ExpectMessage(ui::mtConfirmation, "Deseja Fechar o Faturamento do dia 13/03/2024?", ui::mrYes);
    robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrNo);
    robot.Click(*f->painel.btn_Fechar);
    EXPECT_EQ(SituacaoNoBanco(hoje), "A");
    EXPECT_EQ(Estado(*f), "ABERTO /fechar");

    robot.ExpectMessage(ui::mtConfirmation, "Deseja Fechar o Faturamento do dia 13/03/2024?", ui::mrYes);
    robot.ExpectMessage(ui::mtConfirmation, pergunta, ui::mrYes);
    robot.Click(*f->painel.btn_Fechar);
    EXPECT_EQ(SituacaoNoBanco(hoje), "F");
}

TEST_F(Painel, RefusalsOfThePackageAreShownAndChangeNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        bool abrir;
        const char* erro;
        const char* depois;  // the day's state in the database afterwards
    } casos[] = {
        {"another day still open", [&] { Controle(hoje - 1, "A"); }, true,
         "Erro: O faturamento do dia 12/03/2024 ainda está aberto. Feche-o antes de abrir outro dia.", "-"},
        // Opened by someone else since the panel was read: the panel catches up first.
        {"opened meanwhile", [] {}, true, "Erro: O faturamento do dia 13/03/2024 já está aberto.", "A"},
        {"closed meanwhile", [] {}, false, "Erro: O faturamento do dia 13/03/2024 não está aberto.", "F"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO");
        c.prepara();
        if (!c.abrir) Controle(hoje, "A");
        auto* f = Abre();
        if (std::string(c.nome) == "opened meanwhile") Controle(hoje, "A");
        if (std::string(c.nome) == "closed meanwhile")
            t.Exec("UPDATE KORVA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F'");
        robot.ExpectMessage(
            ui::mtConfirmation,
            std::string(c.abrir ? "Deseja Abrir" : "Deseja Fechar") + " o Faturamento do dia 13/03/2024?", ui::mrYes);
        robot.ExpectMessage(ui::mtInformation, c.erro);
        robot.Click(c.abrir ? *f->painel.btn_abrir : *f->painel.btn_Fechar);
        EXPECT_EQ(SituacaoNoBanco(hoje), c.depois);
        ui::FreeAndNil(F_Faturamento);
    }
}

// The day's state is the chosen company's, even when the billing date stays the same;
// "<Todas>" counts nothing and shows no state.
TEST_F(Painel, TheDaysStateFollowsTheCompany) {
    Controle(hoje, "A");
    t.Insert(
        "KORVA_FIS.CONTROLE_DATA_FATURAMENTO",
        {{"ID_CONTROLE_DATA_FATURAMENTO", 1}, {"CODIGO_EMPRESA", 2}, {"DATA_FATURAMENTO", hoje}, {"SITUACAO", "F"}});
    auto* f = Abre();
    EXPECT_EQ(Estado(*f), "ABERTO /fechar");
    struct Caso {
        int item;
        const char* estado;
    } casos[] = {{3, "- abrir/"}, {0, "ABERTO /fechar"}, {1, "FECHADO abrir/"}, {3, "- abrir/"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        f->combo_empresas->UserSelect(c.item);
        EXPECT_DOUBLE_EQ(f->edtDataFaturamentoControle->Date(), hoje);
        EXPECT_EQ(Estado(*f), c.estado);
    }
    EXPECT_EQ(Contadores(*f), "0 0 0 0 0 0 0 0");
}

TEST_F(Painel, AllCompaniesCannotOpenADay) {
    auto* f = Abre();
    f->combo_empresas->UserSelect(3);  // "<Todas>"
    robot.ExpectMessage(ui::mtConfirmation, "Deseja Abrir o Faturamento do dia 13/03/2024?", ui::mrYes);
    robot.ExpectMessage(ui::mtInformation, "Erro: Informe a empresa do faturamento.");
    robot.Click(*f->painel.btn_abrir);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO"), db::Value(0));
}

TEST_F(Painel, EachCounterListsItsDocuments) {
    NotaFiscal("F", "A", 1, hoje);      // note 1
    NotaFiscal("A", "D", 1, hoje);      // 2
    NotaFiscal("A", "P", 1, hoje);      // 3
    NotaFiscal("A", "P", 2, hoje);      // 4
    NotaFiscal("A", "P", 5, hoje - 2);  // 5
    NotaFiscal("A", "G", 1, hoje);      // 6
    NotaFiscal("A", "C", 1, hoje);      // 7
    NotaFiscal("A", "C", 3, hoje);      // 8: counted as cancelled, not listed (normal emission only)
    struct Caso {
        ui::DBText* TFaturamentoPainel::*contador;
        const char* documentos;
    } casos[] = {
        // Faturadas lists the day's normal notes whatever their order's state.
        {&TFaturamentoPainel::DBTXT_Faturadas, "1 2 3 6 7"}, {&TFaturamentoPainel::DBTXT_Autorizadas, "1"},
        {&TFaturamentoPainel::DBTXT_Digitacao, "2"},         {&TFaturamentoPainel::DBTXT_Processamento, "3"},
        {&TFaturamentoPainel::DBTXT_Contingencia, "4"},      {&TFaturamentoPainel::DBTXT_Anteriores, "5"},
        {&TFaturamentoPainel::DBTXT_Denegadas, "6"},         {&TFaturamentoPainel::DBTXT_Canceladas, "7"},
    };
    auto* f = Abre();
    for (const Caso& c : casos) {
        ui::DBText* contador = f->painel.*c.contador;
        SCOPED_TRACE(contador->Name());
        std::string listados;
        robot.OnModal("TF_DocumentosInconsistentes", [&](ui::Form& j) {
            auto& d = static_cast<TF_DocumentosInconsistentes&>(j);
            EXPECT_EQ(d.Caption(), "Documentos Inconsistentes");
            for (int i = 0; i < d.cxGrid_Documentos->RowCount(); ++i)
                listados += (listados.empty() ? "" : " ") +
                            d.cxGrid_Documentos->CellText(i, d.cxGrid_Documentos->VisibleColumns()[3]);
            j.Close();
        });
        robot.Click(*contador);
        EXPECT_EQ(listados, c.documentos);
        EXPECT_EQ(F_DocumentosInconsistentes, nullptr);
    }
}

TEST_F(Painel, AnEmptyCounterOpensNothing) {
    auto* f = Abre();
    robot.ExpectMessage(ui::mtInformation, "Sem dados para exibir!");
    robot.Click(*f->painel.pnl_Denegadas);
    EXPECT_EQ(F_DocumentosInconsistentes, nullptr);
}

}  // namespace
}  // namespace fat
