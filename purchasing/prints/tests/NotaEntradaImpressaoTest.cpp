// The incoming-invoice print dialog on the list's own invoice dataset: what OK saves under
// each invoicing method, the property search of the client's properties with his code bound,
// and a cancel that saves nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/Query.h"
#include "purchasing/prints/U_Nota_Entrada_Impressao.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

class NotaEntradaImpressao : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    NotaEntradaImpressao() {
        // Properties 7 and 8 belong to customer 10's entity, 9 to customer 20's.
        for (auto [id, entidade, nome, endereco] :
             {std::tuple{7, 110, "SITIO BOA VISTA", "ESTRADA DO BURITI KM 4"}, {8, 110, "FAZENDA DEZ", "RODOVIA MS 040 KM 12"},
              {9, 111, "FAZENDA CENTRAL", "LINHA CENTRAL S/N"}})
            t.Insert("KORVA_AGR.PROPRIEDADE_RURAL",
                     {{"ID_PROPRIEDADE_RURAL", id}, {"ID_ENTIDADE", entidade}, {"NOME", nome}, {"ENDERECO", endereco}});
        Nota(1, {{"CODIGO_CLIENTE", 10}, {"ID_PROPRIEDADE_RURAL", 7}});
        Nota(2, {{"CODIGO_CLIENTE", 20}});
    }
    void TearDown() override {
        dialogo.reset();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    void Metodo(const std::string& metodo) {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '" + metodo + "'");
    }
    TF_Nota_Entrada_Impressao* Abre(int chave) {
        lista = Lista();
        lista->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave));
        dialogo.reset(new TF_Nota_Entrada_Impressao(ui::Application, {lista->Q_Nota_Entrada, chave}));
        return dialogo.get();
    }
    std::string Gravado(int chave) {
        return t.Scalar("SELECT NVL(TO_CHAR(CODIGO_CLIENTE), '-') || '/' || NVL(TO_CHAR(ID_PROPRIEDADE_RURAL), '-') || '/' || "
                        "NVL(TO_CHAR(SEQUENCIAL_TRANSPORTADORA), '-') FROM KORVA_MAT.NOTA_ENTRADA "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(chave))
            .Text();
    }

    TF_Nota_Entrada_Novo* lista = nullptr;
    std::unique_ptr<TF_Nota_Entrada_Impressao> dialogo;
};

// Per method: which controls show, what the property label reads, and the record OK saves
// (client/property/carrier of invoice 1, typed carrier 30, property typed as 8; the livestock
// register describes a property by its name).
TEST_F(NotaEntradaImpressao, OkSavesTheRecordAsEachMethodAsks) {
    struct Caso {
        const char* metodo;
        bool clienteVisivel, propriedadeVisivel;
        const char* propriedadeAoAbrir;
        const char* rotuloAoAbrir;
        const char* rotuloDigitado;  // the label once 8 is typed: address or description
        const char* gravado;
    } casos[] = {
        // The cooperative: the property shown by its address; the typed one saved.
        {"METODO_A", true, true, "7", "ESTRADA DO BURITI KM 4", "RODOVIA MS 040 KM 12", "10/8/30"},
        // No client to show or test; the property kept in the edit and saved.
        {"METODO_C", false, true, "7", "-", "FAZENDA DEZ", "10/8/30"},
        // Any other method hides the property and OK clears it.
        {"1", true, false, "", "-", "", "10/-/30"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo);
        Metodo(c.metodo);
        TF_Nota_Entrada_Impressao* d = Abre(1);
        robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form&) {
            EXPECT_EQ(d->DBEdit1->Visible(), c.clienteVisivel);
            EXPECT_EQ(d->Edit_Propriedade->Visible(), c.propriedadeVisivel);
            EXPECT_EQ(d->Edit_Propriedade->Text(), c.propriedadeAoAbrir);
            EXPECT_EQ(d->Lb_Propriedade->Caption(), c.rotuloAoAbrir);
            EXPECT_EQ(lista->Q_Nota_Entrada->State(), db::DataSetState::Edit);
            robot.Replace(*d->DBEdit2, "30");
            if (c.propriedadeVisivel)
                robot.Focus(*d->Edit_Propriedade);
            else
                robot.Focus(*d->DBEdit1);
            EXPECT_EQ(d->Lb_Transportadora->Caption(), "TRANSPORTES RAPIDO LTDA");
            if (c.propriedadeVisivel) {
                robot.Replace(*d->Edit_Propriedade, "8");
                robot.Focus(*d->DBEdit2);
                EXPECT_EQ(d->Lb_Propriedade->Caption(), c.rotuloDigitado);
            }
            robot.Click(*d->B_OK);
        });
        EXPECT_EQ(d->ShowModal(), ui::mrOk);
        EXPECT_EQ(Gravado(1), c.gravado);
        EXPECT_EQ(Gravado(2), "20/-/-") << "the other invoice untouched";
        dialogo.reset();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 7, SEQUENCIAL_TRANSPORTADORA = NULL "
                  "WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    }
}

// A client without a record stops OK and saves nothing, unless the method shows no client.
TEST_F(NotaEntradaImpressao, AnUnknownClientKeepsTheDialogOpenOutsideMethodC) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = 99 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    for (const char* metodo : {"METODO_A", "METODO_C"}) {
        SCOPED_TRACE(metodo);
        Metodo(metodo);
        TF_Nota_Entrada_Impressao* d = Abre(1);
        const bool testa = std::string(metodo) != "METODO_C";
        robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form& f) {
            robot.Replace(*d->DBEdit2, "31");
            robot.Focus(*d->Edit_Propriedade);
            if (testa) {
                robot.ExpectMessage(ui::mtError, "Cliente não cadastrado !");
                robot.Click(*d->B_OK);
                EXPECT_EQ(Gravado(1), "99/7/-");
                f.Close();
            } else {
                robot.Click(*d->B_OK);
            }
        });
        EXPECT_EQ(d->ShowModal(), testa ? ui::mrCancel : ui::mrOk);
        EXPECT_EQ(Gravado(1), testa ? "99/7/-" : "99/7/31");
        dialogo.reset();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }
}

// With a client the cooperative search offers only his entity's properties, his code a bound
// value (the text never holds it); without one, every property; the choice fills the address.
TEST_F(NotaEntradaImpressao, ThePropertySearchOffersTheClientsOwnPropertiesWithTheCodeBound) {
    Metodo("METODO_A");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_CLIENTE = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    struct Caso {
        int nota;
        std::vector<std::string> ofertados;
    } casos[] = {{1, {"7", "8"}}, {2, {"7", "8", "9"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        TF_Nota_Entrada_Impressao* d = Abre(c.nota);
        std::vector<std::string> ofertados;
        std::string texto;
        robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form& f) {
            robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& p) {
                auto& q = *static_cast<TF_PesquisaGlobal2&>(p).Query;
                texto = q.SQL().Text();
                for (q.First(); !q.Eof(); q.Next()) ofertados.push_back(q.Fields(1)->AsString());
                q.Last();
                robot.Click(robot.Get(p, "B_OK"));
            });
            robot.Click(*d->b_propriedade);
            f.Close();
        });
        d->ShowModal();
        std::sort(ofertados.begin(), ofertados.end());
        EXPECT_EQ(ofertados, c.ofertados);
        EXPECT_EQ(texto.find("= 10"), std::string::npos) << texto;
        EXPECT_EQ(d->Edit_Propriedade->Text(), c.ofertados.back());
        dialogo.reset();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }
}

// An invoice without the client's CNPJ takes that of the client with the supplier's CNPJ
// (supplier 10's is customer 22's), empty when no client has it (supplier 13).
TEST_F(NotaEntradaImpressao, AMissingClientCnpjIsTheSuppliersWhenAClientHasIt) {
    Metodo("METODO_C");
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 22}, {"ID_ENTIDADE", 110}, {"RAZAO_SOCIAL", "FRIGOSUL CLIENTE"},
                                   {"CGC", "11222333000181"}});
    Nota(3);
    Nota(4, {{"CODIGO_FORNECEDOR", 13}});
    for (auto [chave, cgc] : {std::pair{3, "11222333000181"}, {4, ""}}) {
        SCOPED_TRACE(chave);
        TF_Nota_Entrada_Impressao* d = Abre(chave);
        ASSERT_EQ(lista->Q_Nota_Entrada->FieldByName("CGC_CLIENTE")->AsString(), "");
        robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form&) { robot.Click(*d->B_OK); });
        EXPECT_EQ(d->ShowModal(), ui::mrOk);
        EXPECT_EQ(lista->Q_Nota_Entrada->FieldByName("CGC_CLIENTE")->AsString(), cgc);
        dialogo.reset();
        ui::FreeAndNil(F_Nota_Entrada_Novo);
    }
}

// A save that fails (the invoice was removed meanwhile) undoes the cached change, shows the
// error and keeps the dialog open.
TEST_F(NotaEntradaImpressao, AFailedSaveUndoesTheChangeAndKeepsTheDialogOpen) {
    Metodo("METODO_A");
    TF_Nota_Entrada_Impressao* d = Abre(1);
    bool aberto = false;
    robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form& f) {
        robot.Replace(*d->DBEdit2, "30");
        robot.Focus(*d->DBEdit1);
        t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        robot.ExpectMessageContaining("");
        robot.Click(*d->B_OK);
        aberto = f.ModalResult() == ui::mrNone;
        f.Close();
    });
    EXPECT_EQ(d->ShowModal(), ui::mrCancel);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(lista->Q_Nota_Entrada->FieldByName("SEQUENCIAL_TRANSPORTADORA")->IsNull());
    EXPECT_FALSE(lista->Q_Nota_Entrada->UpdatesPending());
}

// Cancel leaves the stored invoice as it was, whatever was typed.
TEST_F(NotaEntradaImpressao, CancelWritesNothing) {
    Metodo("METODO_A");
    TF_Nota_Entrada_Impressao* d = Abre(1);
    robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form&) {
        robot.Replace(*d->DBEdit2, "30");
        robot.Replace(*d->Edit_Propriedade, "9");
        robot.Focus(*d->DBEdit1);
        robot.Click(*d->B_Cancela);
    });
    EXPECT_EQ(d->ShowModal(), ui::mrCancel);
    EXPECT_EQ(Gravado(1), "10/7/-");
}

}  // namespace

namespace {

// A quote typed into the client code reaches no statement: the numeric field refuses the text
// on the way out (the conversion error), no search opens and nothing is stored; a quote in the
// property code is refused as a number before any register is read, and OK saves nothing.
TEST_F(NotaEntradaImpressao, AQuoteInTheCodesChangesNothing) {
    Metodo("METODO_A");
    TF_Nota_Entrada_Impressao* d = Abre(1);
    // No handler for the search dialog: were it opened, the robot would fail the test.
    robot.OnModal("TF_Nota_Entrada_Impressao", [&](ui::Form& f) {
        robot.Replace(*d->DBEdit1, "10' OR '1'='1");
        robot.ExpectMessage(ui::mtError, "Valor inválido: 10' OR '1'='1 (campo Cliente)");
        robot.Click(*d->b_propriedade);
        robot.Replace(*d->DBEdit1, "10");
        robot.Replace(*d->Edit_Propriedade, "7' OR '1'='1");
        robot.ExpectMessage(ui::mtError, "'7' OR '1'='1' is not a valid integer value");
        robot.Click(*d->B_OK);
        f.Close();
    });
    d->ShowModal();
    EXPECT_EQ(Contagem(), 2);
    EXPECT_EQ(Gravado(1), "10/7/-");
    EXPECT_EQ(Gravado(2), "20/-/-");
}

}  // namespace
