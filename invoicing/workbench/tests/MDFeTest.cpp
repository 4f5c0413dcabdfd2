// The MDF-e tab: which load lists it lists, generating a manifest and its refusals, the
// hand-off to the document manager and the row colours.
#include "edoc/window/U_eDoc.h"
#include "invoicing/tests/Fixture.h"
#include "invoicing/workbench/U_FaturamentoMDFe.h"

namespace fat {
namespace {

// Two carriers stand for the two ways of issuing. Carrier 5 leaves the manifest to the load list's
// company, and carrier 6 issues its own. Autorizado() and Manifesto() build the data before the
// window opens, and Linhas() sums the grid up in one string.
class MDFe : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        t.Insert(
            "KORVA_VEN.TRANSPORTADORA",
            {{"SEQUENCIAL_TRANSPORTADORA", 5}, {"RAZAO_SOCIAL", "RODOFRIO"}, {"GERAR_CONHECIMENTO_TRANSPORTE", 0}});
        t.Insert(
            "KORVA_VEN.TRANSPORTADORA",
            {{"SEQUENCIAL_TRANSPORTADORA", 6}, {"RAZAO_SOCIAL", "TRANSLOG"}, {"GERAR_CONHECIMENTO_TRANSPORTE", 1}});
    }
    // A load list of today with one order and its note, carried by `transportadora`.
    void Autorizado(int seq, const char* situacaoNota = "I", int transportadora = 5, core::TDateTime data = 0) {
        Row extra;
        // With 0 the column is left out of the insert, which gives a load list without a carrier.
        if (transportadora) extra.push_back({"SEQUENCIAL_TRANSPORTADORA", transportadora});
        Romaneio(seq, extra, 1, data);
        int nota = Nota(Pedido(seq, "F"), seq, situacaoNota);
        // The note's value and gross weight are set here because a generated manifest must show
        // them as its totals: 150,25 and 1.000,500.
        t.Exec(
            "UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 150.25, PESO_BRUTO = 1000.5 WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(nota));
    }
    // Writes the row straight into the table, past the package and its checks, so a test can have
    // any state, also null. The id doubles as the manifest's number, which later decides the
    // number a generated one gets.
    void Manifesto(int id, int romaneio, const db::Value& situacao) {
        t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", id},
                                    {"SEQUENCIAL_ROMANEIO", romaneio},
                                    {"SITUACAO", situacao},
                                    {"CODIGO_EMPRESA", 1},
                                    {"NUMERO_MDFE", id},
                                    {"FORMA_EMISSAO", 1}});
    }
    // The company counts as its own carrier when a carrier has the same CNPJ. This row provides
    // it, and tests that leave it out get the refusal for carrier 5.
    void EmpresaTransporta() {
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 9},
                                              {"RAZAO_SOCIAL", "FRIGO UM TRANSPORTES"},
                                              {"CGC", "11.444.777/0001-61"}});
    }
    TF_Faturamento* AbreMDFe() {
        auto* f = Abre();
        robot.SelectPage(*f->pgcPrincipal, *f->tbsMDFe);
        return f;
    }
    // One "load list:state" pair for each row, in grid order. A load list without a manifest has
    // nothing after the colon, as in "1:".
    std::string Linhas(TF_Faturamento& f) {
        std::string out;
        auto* g = f.AbaMDFe->grdMDFeDBTableView1;
        for (int i = 0; i < g->RowCount(); ++i) {
            if (!out.empty()) out += " ";
            out += g->CellText(i, f.AbaMDFe->DBTVSequencialRomaneio) + ":" + g->CellText(i, f.AbaMDFe->DBTVSituacao);
        }
        return out;
    }
    // The row is looked up by load list number, since positions shift with the boxes ticked.
    // ADD_FAILURE marks the test as failed but does not stop it, so a row number still has to be
    // returned.
    int Linha(TF_Faturamento& f, int romaneio) {
        auto* g = f.AbaMDFe->grdMDFeDBTableView1;
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->CellText(i, f.AbaMDFe->DBTVSequencialRomaneio) == std::to_string(romaneio)) return i;
        ADD_FAILURE() << "romaneio " << romaneio << " não listado";
        return 0;
    }
    // This toggles the box, so calling it a second time for the same load list takes the mark off
    // again.
    void Marca(TF_Faturamento& f, int romaneio) {
        robot.ToggleCheck(*f.AbaMDFe->grdMDFeDBTableView1, Linha(f, romaneio), f.AbaMDFe->DBTVSelecao);
    }
    int Manifestos() { return int(t.Scalar("SELECT COUNT(*) FROM KORVA_FIS.MDFE").Integer()); }
};

// The boxes pick the manifest states; only load lists with a carrier, of the period,
// whose notes are all printed or authorised, ever appear.
TEST_F(MDFe, TheBoxesChooseTheStates) {
    Autorizado(1);
    Autorizado(2, "D");  // a note still in entry
    Autorizado(3);
    Manifesto(30, 3, "A");
    Autorizado(4);
    Manifesto(40, 4, "E");
    Autorizado(5, "I", 0);  // no carrier
    Autorizado(6, "I", 5, agora - 1);
    Autorizado(7);
    Manifesto(70, 7, "C");  // a cancelled manifest is listed as such, not as none
    Autorizado(8);
    Manifesto(80, 8, db::Value());  // no situation reads as in entry
    Autorizado(9);
    Manifesto(90, 9, "G");
    Autorizado(10);
    Manifesto(100, 10, "C");  // cancelled, then issued again: a row for each manifest
    Manifesto(101, 10, "A");
    auto* f = AbreMDFe();
    // Only "Sem MDFe" is ticked on opening. Load list 2 is out for its note, 5 for the missing
    // carrier and 6 for its date, and the others have a manifest.
    EXPECT_EQ(Linhas(*f), "1:");

    struct Caso {
        std::vector<ui::CheckBox*> caixas;
        const char* linhas;
    } casos[] = {
        {{}, ""},
        {{f->AbaMDFe->cbMDFeAbertos}, "8:Aberto"},
        {{f->AbaMDFe->cbMDFeEmitidos}, "3:Emitido 10:Emitido"},
        {{f->AbaMDFe->cbMDFeDenegados}, "9:Denegado"},
        {{f->AbaMDFe->cbMDFeEncerrados}, "4:Encerrado"},
        {{f->AbaMDFe->cbMDFeCancelados}, "7:Cancelado 10:Cancelado"},
        {{f->AbaMDFe->cbMDFeEmitidos, f->AbaMDFe->cbMDFeEncerrados, f->AbaMDFe->cbSemMDFe},
         "1: 3:Emitido 4:Encerrado 10:Emitido"},
    };
    // Each case puts the boxes back as it found them, so the cases do not depend on one another.
    // The last one includes "Sem MDFe" itself, which is clicked off, on, off and on again.
    for (const Caso& c : casos) {
        robot.Click(*f->AbaMDFe->cbSemMDFe);  // off: every box unticked
        for (ui::CheckBox* b : c.caixas) robot.Click(*b);
        EXPECT_EQ(Linhas(*f), c.linhas);
        for (ui::CheckBox* b : c.caixas) robot.Click(*b);
        robot.Click(*f->AbaMDFe->cbSemMDFe);
    }
    // The tab has a period box of its own. Load list 6 was dated one day back and is the only one
    // of yesterday.
    robot.Select(*f->AbaMDFe->comboPeriodoMDfe, "Ontem");
    EXPECT_EQ(Linhas(*f), "6:");
}

TEST_F(MDFe, WithEveryCompanyOnlyLoadListsWithAManifestShow) {
    Autorizado(1);
    Autorizado(3);
    Manifesto(30, 3, "A");
    auto* f = AbreMDFe();
    robot.Click(*f->AbaMDFe->cbMDFeEmitidos);
    EXPECT_EQ(Linhas(*f), "1: 3:Emitido");
    // With company 0, load list 1 drops out although the "Sem MDFe" box is still ticked.
    f->combo_empresas->SetKeyValue(db::Value(0));
    robot.Click(*f->B_Localiza);
    EXPECT_EQ(Linhas(*f), "3:Emitido");
}

// The refusals are met in the order the generation checks them: nothing marked, more than one
// marked, a load list that already has a manifest, and last the carrier.
TEST_F(MDFe, GenerationRefusesAndLeavesNothing) {
    Autorizado(1);
    Autorizado(2);
    Autorizado(3);
    Manifesto(30, 3, "A");
    auto* f = AbreMDFe();
    robot.Click(*f->AbaMDFe->cbMDFeEmitidos);
    ASSERT_EQ(Linhas(*f), "1: 2: 3:Emitido");

    robot.ExpectMessage(ui::mtWarning, "Não foi selecionado um Romaneio para gerar o MDFe.");
    robot.Click(*f->AbaMDFe->btnGerarMDFe);
    Marca(*f, 1);
    Marca(*f, 2);
    robot.ExpectMessage(ui::mtWarning, "É permitido selecionar apenas 1 romaneio para gerar o MDFe.");
    robot.Click(*f->AbaMDFe->btnGerarMDFe);
    // This button clears the marks. If 1 and 2 stayed marked, adding 3 would bring the refusal for
    // more than one load list again.
    robot.Click(*f->AbaMDFe->SpeedButton10);
    Marca(*f, 3);
    robot.ExpectMessage(ui::mtWarning, "Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\".");
    robot.Click(*f->AbaMDFe->btnGerarMDFe);
    // The carrier has the company issue, and the company has no carrier of its own.
    robot.Click(*f->AbaMDFe->SpeedButton9);
    Marca(*f, 2);
    ASSERT_EQ(f->AbaMDFe->Q_MDFe->FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger(), 2);
    robot.ExpectMessage(ui::mtWarning,
                        "Não é possível gerar o MDFe porque a transportadora \"5 - RODOFRIO\" está configurada para "
                        "gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada uma transportadora com o "
                        "mesmo CNPJ cadastrado.");
    robot.Click(*f->AbaMDFe->btnGerarMDFe);
    // The one manifest is the row made by hand for load list 3, so none of the refused attempts
    // wrote anything.
    EXPECT_EQ(Manifestos(), 1);
}

TEST_F(MDFe, GeneratingMakesTheManifestAndRefreshes) {
    struct Caso {
        const char* o_que;
        int transportadora;
        bool empresaTransporta;
        const char* emitente;
    } casos[] = {
        {"company issues through its own carrier", 5, true, "FRIGO UM TRANSPORTES"},
        {"carrier issues its own", 6, false, "TRANSLOG"},
    };
    // The number runs on through the cases because the database is kept between them: the second
    // window also lists the manifest made in the first.
    int seq = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.o_que);
        // Removes the company's own carrier left by the first case, so that the second one shows
        // that a carrier issuing for itself does not need it.
        t.Exec("DELETE FROM KORVA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = 9");
        if (c.empresaTransporta) EmpresaTransporta();
        Autorizado(seq, "I", c.transportadora);
        auto* f = AbreMDFe();
        Marca(*f, seq);
        robot.ExpectMessage(ui::mtInformation, "Operação concluída.");
        robot.Click(*f->AbaMDFe->btnGerarMDFe);
        // Only "Sem MDFe" is ticked: the load list has left the list.
        EXPECT_EQ(Linhas(*f), "");
        // Each new window starts with this box unticked, so it must be clicked to see the new
        // manifest.
        robot.Click(*f->AbaMDFe->cbMDFeAbertos);
        EXPECT_EQ(Linhas(*f), seq == 1 ? "1:Aberto" : "1:Aberto 2:Aberto");
        const int l = Linha(*f, seq);
        auto* g = f->AbaMDFe->grdMDFeDBTableView1;
        EXPECT_EQ(g->CellText(l, f->AbaMDFe->DBTVEmitente), c.emitente);
        // Numbered in the company's sequence.
        EXPECT_EQ(g->CellText(l, f->AbaMDFe->DBTVDocumento), std::to_string(seq));
        // The totals come from the load list's note, as set by Autorizado().
        EXPECT_EQ(g->CellText(l, f->AbaMDFe->DBTVValorTotal), "150,25");
        EXPECT_EQ(g->CellText(l, f->AbaMDFe->DBTVPesoTotal), "1.000,500");
        EXPECT_EQ(g->CellText(l, f->AbaMDFe->DBTVModo), "Normal");
        EXPECT_EQ(g->CellText(l, f->AbaMDFe->DBTVEspecie), "MDF");
        ui::FreeAndNil(F_Faturamento);
        ++seq;
    }
}

// A database refusal reaches the error handler and the list is not refreshed.
TEST_F(MDFe, AManifestMadeMeanwhileIsRefusedByThePackage) {
    Autorizado(1, "I", 6);
    auto* f = AbreMDFe();
    Marca(*f, 1);
    // The row is slipped in after the window has read its list. The grid still shows the load list
    // without a manifest, so the window's own check lets it pass and the refusal can only come
    // from the database.
    Manifesto(10, 1, "D");
    robot.ExpectMessageContaining("já possui MDF-e");
    robot.Click(*f->AbaMDFe->btnGerarMDFe);
    EXPECT_EQ(Manifestos(), 1);
    // Still without a state, although the table now has a manifest for it: the old list was left
    // on screen.
    EXPECT_EQ(Linhas(*f), "1:");
}

// The package refuses what it cannot manifest, and writes nothing then.
TEST_F(MDFe, ThePackageRefusesWhatItCannotManifest) {
    Autorizado(1, "I", 6);
    Romaneio(2, {{"SEQUENCIAL_TRANSPORTADORA", 6}});
    Nota(Pedido(2, "F"), 2, "N");  // not invoiced yet
    Autorizado(3, "I", 6);
    Manifesto(30, 3, "A");
    // A grouped load list's notes count for its master.
    Romaneio(4, {{"SEQUENCIAL_TRANSPORTADORA", 6}});
    // Load list 4 has no note of its own. This one names it as master, and its note of 80.5 is
    // what makes 4 fit for a manifest.
    Romaneio(5, {{"SEQUENCIAL_TRANSPORTADORA", 6}, {"SEQUENCIAL_ROMANEIO_MESTRE", 4}});
    int grupo = Nota(Pedido(5, "F"), 5, "I");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 80.5 WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(grupo));
    Autorizado(6, "I", 6);
    Manifesto(6, 6, "C");  // a cancelled manifest is none in the way
    struct Caso {
        int romaneio;
        const char* erro;  // nullptr: made
    } casos[] = {
        {99, "Romaneio 99 não encontrado."},
        {2, "O romaneio 2 não possui notas fiscais faturadas."},
        {3, "O romaneio 3 já possui MDF-e."},
        {1, nullptr},
        {1, "O romaneio 1 já possui MDF-e."},
        {4, nullptr},
        {6, nullptr},
    };
    // The cases share one database and must run in this order: load list 1 is made by its first
    // case and refused by the second because of it.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        // Counted again for each case, since the successful ones before it have added rows.
        int antes = Manifestos();
        std::string erro;
        try {
            t.Exec("BEGIN KORVA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO(" + std::to_string(c.romaneio) + ", 1); END;");
        } catch (const std::exception& e) {
            erro = e.what();
        }
        if (c.erro) {
            // The database wraps the package's text in its own error lines, so the message is
            // searched for and not compared whole.
            EXPECT_NE(erro.find(c.erro), std::string::npos) << erro;
            EXPECT_EQ(Manifestos(), antes);
        } else {
            EXPECT_EQ(erro, "");
            EXPECT_EQ(Manifestos(), antes + 1);
        }
    }
    // The number is 32 because the highest one made by hand was 30 and load list 1 took 31 before.
    // The state is "D", in entry, the value is that of the grouped load list's note, and the
    // issuer is carrier 6.
    EXPECT_EQ(t.Scalar("SELECT NUMERO_MDFE || '/' || SITUACAO_MDFE || '/' || TOTAL_VALOR_MERCADORIA_TRANSP || '/' || "
                       "EMITENTE_RAZAO_SOCIAL FROM KORVA_FIS.V_MDFE WHERE SEQUENCIAL_ROMANEIO = 4")
                  .Text(),
              "32/D/80,5/TRANSLOG");
}

TEST_F(MDFe, HandOffToTheDocumentManager) {
    Autorizado(1);
    Autorizado(3);
    Manifesto(30, 3, "A");
    Autorizado(4);
    Manifesto(40, 4, "E");
    auto* f = AbreMDFe();
    for (ui::CheckBox* c : {f->AbaMDFe->cbMDFeEmitidos, f->AbaMDFe->cbMDFeEncerrados}) robot.Click(*c);
    ASSERT_EQ(Linhas(*f), "1: 3:Emitido 4:Encerrado");

    robot.ExpectMessage(ui::mtWarning, "Selecione um romaneio para continuar!");
    robot.Click(*f->AbaMDFe->b_eDocMDFe);
    // One load list without a manifest among those marked is enough to refuse them all, even with
    // load list 3 in order.
    Marca(*f, 1);
    Marca(*f, 3);
    robot.ExpectMessage(ui::mtWarning,
                        "Para continuar todos os romaneios selecionados devem estar com situação diferente de \"Sem "
                        "MDFe\".");
    robot.Click(*f->AbaMDFe->b_eDocMDFe);
    EXPECT_EQ(F_eDoc, nullptr);

    // The second toggle takes load list 1 out again, which leaves 3 and 4 marked.
    Marca(*f, 1);
    Marca(*f, 4);
    // The document manager takes manifests closed for editing; the company has no manager
    // configured here, which the window says before it shows.
    t.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO_FECHAMENTO = 'F'");
    robot.ExpectMessage(ui::mtError,
                        "Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\rAtenção! "
                        "Host não configurado!");
    robot.ExpectMessage(ui::mtError,
                        "Não foi possível localizar o certificado digital. Favor verifique o cadastro no Manager "
                        "eDoc!\rFalha na comunicação com /ManagerAPIWeb/mdfe/modo: o endereço do servidor é inválido.");
    // Filled only by the handler, so the comparison below also proves that the window was shown.
    // The values are the manifest ids 30 and 40, not the load list numbers 3 and 4.
    std::string mostrados;
    robot.OnModal("TF_eDoc", [&](ui::Form& w) {
        auto& e = static_cast<TF_eDoc&>(w);
        for (int i = 0; i < e.grdMDFe->RowCount(); ++i)
            mostrados += e.grdMDFe->CellText(i, e.grdMDFe->ColumnByField("ID_MDFE")) + " ";
        w.SetModalResult(ui::mrCancel);
    });
    robot.Click(*f->AbaMDFe->b_eDocMDFe);
    EXPECT_EQ(mostrados, "30 40 ");
    // The window is freed and its pointer cleared after closing, also when it was cancelled.
    EXPECT_EQ(F_eDoc, nullptr);
}

TEST_F(MDFe, RowsTakeTheColourOfTheirState) {
    Autorizado(1);
    // The first pair is written out in full because the list takes its element type from it. The
    // braces that follow could not give one by themselves.
    for (auto [seq, situacao] : {std::pair{2, "D"}, {3, "A"}, {4, "G"}, {5, "C"}, {6, "E"}, {7, "P"}}) {
        Autorizado(seq);
        Manifesto(seq * 10, seq, situacao);
    }
    auto* f = AbreMDFe();
    for (ui::CheckBox* c : {f->AbaMDFe->cbMDFeAbertos, f->AbaMDFe->cbMDFeEmitidos, f->AbaMDFe->cbMDFeDenegados,
                            f->AbaMDFe->cbMDFeCancelados, f->AbaMDFe->cbMDFeEncerrados})
        robot.Click(*c);
    auto* g = f->AbaMDFe->grdMDFeDBTableView1;
    // The focus is taken off the grid first, since a focused grid paints its current row in the
    // selection colours and would hide the state's colour on row 0.
    robot.Focus(*f->AbaMDFe->comboPeriodoMDfe);
    ASSERT_EQ(Linhas(*f), "1: 2:Aberto 3:Emitido 4:Denegado 5:Cancelado 6:Encerrado 7:Aberto");
    // In row order, from the load list without a manifest to the one in situation "P", which reads
    // as "Aberto" and so has the same colour as "D". That colour is taken from the box's own font,
    // so the row and its box must agree.
    const ui::TColor esperado[] = {
        ui::clRed,   f->AbaMDFe->cbMDFeAbertos->Font().Color, ui::clHighlight, ui::clGray, ui::TColor(2396927),
        ui::clGreen, f->AbaMDFe->cbMDFeAbertos->Font().Color};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(g->RowStyle(i, f->AbaMDFe->DBTVSequencialRomaneio).fontColor, esperado[i]) << i;
    EXPECT_EQ(f->AbaMDFe->cbMDFeCancelados->Font().Color, ui::TColor(2396927));
    // With the grid focused, the current row turns white on the selection background, and its red
    // for a missing manifest gives way.
    robot.Focus(*g);
    EXPECT_EQ(g->RowStyle(0, f->AbaMDFe->DBTVSequencialRomaneio).fontColor, ui::clWhite);
    EXPECT_EQ(g->RowStyle(0, f->AbaMDFe->DBTVSequencialRomaneio).color, ui::TColor(6956042));
}

}  // namespace
}  // namespace fat
