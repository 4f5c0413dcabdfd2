// The invoice header's searches and neighbours: the freight's towns, the company and party
// searches, the dates a linked return bulletin locks, a CT-e's carrier following its party,
// the rural-property panel, and the invoice handed to the purchasing console and taken back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Exceptions.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

class CabecalhoNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    CabecalhoNota() {
        ui::CreateForm<TF_PesquisaGlobal>(ui::Application, F_PesquisaGlobal);
        // Supplier 10's entity (100) has farm 70 at a postal code of Campo Grande; farm 71 is
        // a customer's, another entity's. Town 3 has no postal code of its own.
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79000-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 70}, {"ID_ENTIDADE", 100},
                                                 {"NOME", "FAZENDA BOA VISTA"}, {"INSCRICAO_ESTADUAL", "283456789"},
                                                 {"CEP", "79000-000"}, {"UF", "SP"}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 71}, {"ID_ENTIDADE", 111},
                                                 {"CODIGO_CLIENTE", 20}, {"NOME", "SITIO DO MERCADO"}});
    }
    ~CabecalhoNota() override {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        ui::FreeAndNil(F_PesquisaGlobal);
    }

    void Mostra() {
        l = Lista();
        TodasSituacoes(l);
        l->btnLocalizaClick(l->btnLocaliza);
        q = l->Q_Nota_Entrada;
        d = l->Detalhe();
    }
    // A stored invoice opened by "&Altera": its row in edit, the party by its category, shown.
    void Abre(std::int64_t chave) {
        if (!l) Mostra();
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)));
        q->Edit();
        d->HabilitaFornecedorOuCliente(static_cast<int>(q->FieldByName("DEVOLUCAO")->AsInteger()));
        d->FormShow(d);
    }
    std::string Texto(const char* campo) { return q->FieldByName(campo)->AsString(); }
    bool Nulo(const char* campo) { return q->FieldByName(campo)->IsNull(); }
    std::string Gravado(const char* coluna, std::int64_t nota) {
        const db::Value v = t.Scalar(std::string("SELECT ") + coluna +
                                     " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota));
        return v.IsNull() ? "null" : v.IsText() ? v.Text() : std::to_string(v.IsInteger() ? v.Integer() : -1);
    }
    // The search dialog answered with the row whose first column is `codigo` (0: cancelled),
    // after the rows it offers are noted.
    void Escolhe5(const db::Value& codigo, std::string* oferecidas = nullptr, int coluna = 0) {
        robot.OnModal("TF_PesquisaGlobal5", [this, codigo, oferecidas, coluna](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            if (oferecidas)
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    *oferecidas += p.Query->Fields(coluna)->AsString() + " ";
            if (codigo.IsNull()) {
                robot.Click(*p.B_Cancela);
                return;
            }
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(coluna)->FieldName(), codigo));
            robot.Click(*p.B_OK);
        });
    }
};

// A town chosen in its search is written with its name; a typed code is named on leaving the
// edit, and one that is no town keeps its code with no name. F3 clicks the search.
TEST_F(CabecalhoNota, TheFreightTownsAreChosenOrTyped) {
    Nota(1, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 2}, {"ID_MODELO_DOCUMENTO_EFD", 57}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 3}, {"NOME", "CAMPINAS"}, {"UF", "SP"}});
    Abre(1);
    ASSERT_TRUE(d->tbsTransporte->TabVisible());
    std::string oferecidas;
    Escolhe5(db::Value(3), &oferecidas);
    ui::Word f3 = ui::VK_F3;
    d->DBEdit19KeyDown(d->DBEdit19, f3, 0);
    EXPECT_EQ(oferecidas, "3 1 2 ");  // by name
    EXPECT_EQ(q->FieldByName("ORIGEM_FRETE")->AsInteger(), 3);
    EXPECT_EQ(Texto("CID_ORIG_DESC"), "CAMPINAS");
    Escolhe5(db::Value(1));
    d->btnCidadeDestinoClick(d->btnCidadeDestino);
    EXPECT_EQ(Texto("CID_DEST_DESC"), "CAMPO GRANDE");

    struct Caso {
        std::int64_t codigo;  // 0: emptied
        const char* nome;     // "" none
    };
    for (const Caso& c : {Caso{2, "SAO PAULO"}, {99, ""}, {0, ""}}) {
        SCOPED_TRACE(c.codigo);
        if (c.codigo == 0) q->FieldByName("DESTINO_FRETE")->Clear();
        else q->FieldByName("DESTINO_FRETE")->SetAsInteger(c.codigo);
        d->DBEdit22Exit(d->DBEdit22);
        EXPECT_EQ(Texto("CID_DEST_DESC"), c.nome);
        EXPECT_EQ(Nulo("CID_DEST_DESC"), std::string(c.nome).empty());
        EXPECT_EQ(q->FieldByName("DESTINO_FRETE")->AsInteger(), c.codigo);
    }
    // Browsing: the exit names nothing.
    q->Cancel();
    d->DBEdit19Exit(d->DBEdit19);
    EXPECT_TRUE(Nulo("CID_ORIG_DESC"));
}

// The company search offers the companies the user may use; the one chosen is written and its
// exit fills its name. F3 in the edit opens it only while the button is enabled.
TEST_F(CabecalhoNota, TheCompanySearchOffersTheUsersCompanies) {
    Nota(1);
    Abre(1);
    ASSERT_TRUE(d->b_empresa->Enabled());
    std::string oferecidas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("Código Empresa", db::Value(2)));
        robot.Click(robot.Get(f, "B_OK"));
    });
    ui::Word f3 = ui::VK_F3;
    d->DBEdit5KeyDown(d->DBEdit5, f3, 0);
    EXPECT_EQ(oferecidas, "1 2 ");
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(Texto("RAZAO_SOCIAL_EMPRESA"), "FRIGORIFICO DOIS LTDA");
    d->b_empresa->SetEnabled(false);
    d->DBEdit5KeyDown(d->DBEdit5, f3, 0);  // an unscripted dialog would fail the test
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// The party search lists suppliers, or customers on a return; the code chosen is looked up.
// Another supplier than the one shown drops the origin invoice typed for the one before,
// with the warning, when the origin edit shows. Cancelling changes nothing.
TEST_F(CabecalhoNota, ThePartySearchAndTheOriginInvoice) {
    Nota(1);
    Nota(2, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 3}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 10}});
    Abre(1);
    d->dbNFOrigem->SetVisible(true);
    q->FieldByName("NOTA_COMPLEMENTO")->SetAsInteger(4711);
    q->FieldByName("SERIE_COMPLEMENTO")->SetAsString("1");
    std::string oferecidas;
    Escolhe5(db::Value(), &oferecidas, 1);
    d->b_fornecedorClick(d->b_fornecedor);
    EXPECT_EQ(oferecidas, "11 13 10 12 ");  // by name
    EXPECT_EQ(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
    EXPECT_EQ(q->FieldByName("NOTA_COMPLEMENTO")->AsInteger(), 4711);
    EXPECT_EQ(d->Panel1->Height(), 236);

    robot.ExpectMessage(ui::mtWarning, "A Nota Fiscal de origem informada não pertence a esse fornecedor!");
    Escolhe5(db::Value(13), nullptr, 1);
    ui::Word f3 = ui::VK_F3;
    d->DBEdit1KeyDown(d->DBEdtCNPJPessoa, f3, 0);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 13);
    EXPECT_EQ(Texto("RAZAO_SOCIAL_FORNECEDOR"), "D'AVILA = CIA LTDA");
    EXPECT_TRUE(Nulo("NOTA_COMPLEMENTO"));
    EXPECT_TRUE(Nulo("SERIE_COMPLEMENTO"));

    // A return: the customers, by the client columns.
    q->Cancel();
    Abre(2);
    oferecidas.clear();
    Escolhe5(db::Value(20), &oferecidas, 1);
    d->b_fornecedorClick(d->b_fornecedor);
    EXPECT_EQ(oferecidas, "20 10 21 ");  // by name
    EXPECT_EQ(q->FieldByName("CODIGO_CLIENTE")->AsInteger(), 20);
    EXPECT_EQ(Texto("RAZAO_SOCIAL_CLIENTE"), "MERCADO CENTRAL LTDA");
    EXPECT_TRUE(Nulo("CODIGO_FORNECEDOR"));
}

// Where the category asks for return bulletins, a bulletin linked to an invoice the company
// issues itself locks both dates with their warning; without a bulletin, or on an invoice of
// the counterpart's issue, they stay editable; other categories are not touched.
TEST_F(CabecalhoNota, ALinkedBulletinLocksTheDates) {
    Categoria(30, "DEVOLUCAO COM BOLETIM", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"DEVOLUCAO", 1},
                                            {"SOLICITAR_BOLETIM_OCORRENCIA", 1}, {"IMPRIME_NOTA_DEVOLUCAO", 1}});
    Categoria(31, "DEVOLUCAO DIGITADA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"DEVOLUCAO", 1},
                                         {"SOLICITAR_BOLETIM_OCORRENCIA", 1}, {"IMPRIME_NOTA_DEVOLUCAO", 0}});
    for (std::int64_t n : {1, 2, 3})
        Nota(n, {{"SEQUENCIAL_CATEGORIA_ENTRADA", n == 3 ? 31 : 30}, {"CODIGO_FORNECEDOR", db::Value()},
                 {"CODIGO_CLIENTE", 20}});
    Nota(4);
    // Bulletins 600 and 601 are of orders 77 and 78, billed by outgoing notes 9101 and 9102.
    for (auto [nota, pedido] : {std::pair{9101, 77}, {9102, 78}})
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", nota}, {"NOTA_SAIDA", nota},
                                          {"SEQUENCIAL_PEDIDO", pedido}});
    for (std::int64_t n : {1, 3})
        t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(n) +
               " WHERE ID_BOLETIM_OCORRENCIA_DEV = " + std::to_string(n == 1 ? 600 : 601));
    struct Caso {
        std::int64_t nota;
        bool trava;
    };
    for (const Caso& c : {Caso{1, true}, {2, false}, {3, false}, {4, false}}) {
        SCOPED_TRACE(c.nota);
        if (q && q->State() != db::DataSetState::Browse) q->Cancel();
        Abre(c.nota);
        d->DBDateEdit1->SetReadOnly(c.nota == 4);  // another category's lock stays as it is
        d->dbDataEmissao->SetReadOnly(c.nota == 4);
        if (c.trava) {
            robot.ExpectMessage(ui::mtWarning, "Não é possível alterar a \"Data de Entrada\", pois existe Boletim de "
                                               "Ocorrencia vinculado na Nota de Entrada ");
            robot.ExpectMessage(ui::mtWarning, "Não é possível alterar a \"Data de Emissão\", pois existe Boletim de "
                                               "Ocorrencia vinculado na Nota de Entrada ");
        }
        d->DBDateEdit1Enter(d->DBDateEdit1);
        d->dbDataEmissaoEnter(d->dbDataEmissao);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(d->DBDateEdit1->ReadOnly(), c.trava || c.nota == 4);
        EXPECT_EQ(d->dbDataEmissao->ReadOnly(), c.trava || c.nota == 4);
    }
}

// A CT-e's carrier follows its party: the carrier registered for the party's code as an
// entity. Over a carrier already set the clerk is asked (No keeps it); a party with no carrier
// clears it; another model leaves the carrier alone.
TEST_F(CabecalhoNota, ACteCarrierFollowsItsParty) {
    Fornecedor(120, 140, "TRANSPORTES RAPIDO FORNECEDOR", "60701190000104", 1, "A");
    Fornecedor(125, 141, "OUTRO FRETEIRO LTDA", "33000167000101", 1, "A");
    Fornecedor(100, 142, "FRIGOSUL DISTRIBUIDORA", "11222333000262", 1, "A");
    Entidade(122, 32, "TRANSPORTES LENTO LTDA", 1);
    t.Insert("KORVA_VEN.TRANSPORTADORA",
             {{"SEQUENCIAL_TRANSPORTADORA", 32}, {"ID_ENTIDADE", 122}, {"RAZAO_SOCIAL", "TRANSPORTES LENTO LTDA"}});
    Nota(1, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 2}, {"ID_MODELO_DOCUMENTO_EFD", 57}, {"SEQUENCIAL_TRANSPORTADORA", 32}});
    Nota(2, {{"SEQUENCIAL_TRANSPORTADORA", 32}});
    Abre(1);
    ASSERT_TRUE(d->tbsTransporte->TabVisible());
    auto parte = [&](std::int64_t fornecedor) {
        q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(fornecedor);
        d->DBEdit1Exit(d->DBEdit1);
    };
    robot.ExpectMessage(ui::mtConfirmation, "Deseja alterar a Transportadora da aba de Transporte ?", ui::mrNo);
    parte(120);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 32);
    // A party whose code names no carrier's entity clears the carrier: no such entity, or
    // one (FRIGOSUL's, 100) that is no carrier.
    parte(125);
    EXPECT_TRUE(Nulo("SEQUENCIAL_TRANSPORTADORA"));
    EXPECT_TRUE(Nulo("RAZAO_SOCIAL"));
    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(32);
    parte(100);
    EXPECT_TRUE(Nulo("SEQUENCIAL_TRANSPORTADORA"));
    // Without a carrier the party's is taken at once; over another one, Yes takes it.
    parte(120);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
    EXPECT_EQ(Texto("RAZAO_SOCIAL"), "TRANSPORTES RAPIDO LTDA");
    parte(10);
    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(32);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja alterar a Transportadora da aba de Transporte ?", ui::mrYes);
    parte(120);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
    // The same party left again asks nothing.
    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(32);
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 32);
    EXPECT_EQ(robot.PendingExpectations(), 0);

    q->Cancel();
    Abre(2);
    parte(120);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 32);
}

// The rural-property panel shows for a party whose entity has a property, and goes with the
// property typed when the party changes to one without. The search lists the entity's own
// properties; the property left gives its name and its postal code's state to the party.
TEST_F(CabecalhoNota, TheRuralPropertyFollowsTheParty) {
    Nota(1);
    Nota(2, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 3}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}});
    Nota(3, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 3}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 10}});
    Abre(1);
    EXPECT_TRUE(Nulo("DESC_PROPRIEDADE_RURAL"));  // the invoice names no farm yet
    EXPECT_TRUE(d->panel_propriedade->Visible());
    EXPECT_TRUE(d->b_propriedade->Enabled());
    std::string oferecidas;
    Escolhe5(db::Value(70), &oferecidas);
    d->b_propriedadeClick(d->b_propriedade);
    EXPECT_EQ(oferecidas, "70 ");
    EXPECT_EQ(q->FieldByName("ID_PROPRIEDADE_RURAL")->AsInteger(), 70);
    EXPECT_EQ(Texto("DESC_PROPRIEDADE_RURAL"), "FAZENDA BOA VISTA");
    EXPECT_EQ(Texto("UF_CLIENTE_FORNECEDOR"), "MS");  // Campo Grande's, not the farm's own "SP"
    // Supplier 13's entity has none: the panel and the property go.
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(13);
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_FALSE(d->panel_propriedade->Visible());
    EXPECT_TRUE(Nulo("ID_PROPRIEDADE_RURAL"));
    EXPECT_TRUE(Nulo("DESC_PROPRIEDADE_RURAL"));
    // A Brazilian supplier's plate in the Mercosul mask; no mask for another country.
    EXPECT_EQ(q->FieldByName("PLACA_VEICULO")->EditMask(), "");
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET CODIGO_PAIS = 55 WHERE ID_ENTIDADE = 100");
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_TRUE(d->panel_propriedade->Visible());
    EXPECT_EQ(q->FieldByName("PLACA_VEICULO")->EditMask(), "LLL 0A00");

    // Customers: 20's entity has farm 71, 10's has none.
    for (auto [nota, visivel] : {std::pair{2, true}, {3, false}}) {
        SCOPED_TRACE(nota);
        q->Cancel();
        Abre(nota);
        EXPECT_EQ(d->panel_propriedade->Visible(), visivel);
    }
    // The customer's farm has no postal code: named, with no town's state. One that is none
    // changes nothing.
    q->Cancel();
    Abre(2);
    q->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(71);
    d->DBEdit32Exit(d->DBEdit32);
    EXPECT_EQ(Texto("DESC_PROPRIEDADE_RURAL"), "SITIO DO MERCADO");
    EXPECT_TRUE(Nulo("UF_CLIENTE_FORNECEDOR"));
    q->FieldByName("UF_CLIENTE_FORNECEDOR")->SetAsString("SP");
    q->FieldByName("ID_PROPRIEDADE_RURAL")->SetAsInteger(99);
    d->DBEdit32Exit(d->DBEdit32);
    EXPECT_EQ(Texto("DESC_PROPRIEDADE_RURAL"), "SITIO DO MERCADO");
    EXPECT_EQ(Texto("UF_CLIENTE_FORNECEDOR"), "SP");
    q->FieldByName("ID_PROPRIEDADE_RURAL")->Clear();
    d->DBEdit32Exit(d->DBEdit32);
    EXPECT_TRUE(Nulo("DESC_PROPRIEDADE_RURAL"));
}

// "Código" and "CNPJ" stand over the party's edits while both are empty: on a new header, and
// again once both are emptied; entering one uncovers its edit; a party typed covers neither.
TEST_F(CabecalhoNota, ThePlaceholdersStandOverTheEmptyPartyEdits) {
    Nota(1);
    Mostra();
    q->Append();
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
    d->HabilitaFornecedorOuCliente(0);
    d->FormShow(d);
    EXPECT_TRUE(d->edtCodTransparente->Visible());
    EXPECT_TRUE(d->edtCNPJTransparente->Visible());
    EXPECT_EQ(d->edtCodTransparente->Text(), "Código");
    EXPECT_EQ(d->edtCNPJTransparente->Text(), "CNPJ");
    d->edtCodTransparenteEnter(d->edtCodTransparente);
    EXPECT_FALSE(d->edtCodTransparente->Visible());
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_EQ(Texto("CGC_FORNECEDOR"), "11222333000181");
    EXPECT_FALSE(d->edtCodTransparente->Visible());
    EXPECT_FALSE(d->edtCNPJTransparente->Visible());
    // Only the CNPJ emptied: the code stays, nothing stands over it.
    q->FieldByName("CGC_FORNECEDOR")->Clear();
    d->edtCodTransparenteExit(d->edtCodTransparente);
    EXPECT_FALSE(d->edtCNPJTransparente->Visible());
    q->FieldByName("CODIGO_FORNECEDOR")->Clear();
    d->DBEdit1Exit(d->DBEdit1);
    EXPECT_TRUE(d->edtCodTransparente->Visible());
    EXPECT_TRUE(d->edtCNPJTransparente->Visible());
    q->Cancel();
}

// "Enviar para Análise" hands the invoice to the purchasing console: awaiting analysis ('O')
// with its situation kept, the screen read-only but for this button, now "Desfazer Envio".
// Taking it back is refused while a divergence of the invoice has left the pending state
// (another invoice's is no matter); otherwise the situation comes back. No changes nothing.
TEST_F(CabecalhoNota, TheInvoiceIsHandedOverForAnalysisAndTakenBack) {
    Nota(1, {{"SITUACAO", "D"}});
    Nota(2, {{"SITUACAO", "D"}});
    auto divergencia = [&](std::int64_t id, std::int64_t nota, const char* situacao) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA", {{"ID_NOTA_ENTRADA_DIVERGENCIA", id},
                                                        {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                        {"SITUACAO", situacao}, {"DESCRICAO", "PRECO"}});
    };
    divergencia(1, 1, "P");
    divergencia(2, 2, "R");
    Abre(1);
    const char* envio = "Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?";
    const char* desfaz = "Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?";
    robot.ExpectMessage(ui::mtConfirmation, envio, ui::mrNo);
    EXPECT_THROW(d->b_EnviarAnaliseClick(d->b_EnviarAnalise), core::EAbort);
    EXPECT_EQ(Gravado("SITUACAO", 1), "D");

    robot.ExpectMessage(ui::mtConfirmation, envio, ui::mrYes);
    d->b_EnviarAnaliseClick(d->b_EnviarAnalise);
    EXPECT_EQ(Gravado("SITUACAO", 1), "O");
    EXPECT_EQ(Gravado("SITUACAO_ANTERIOR", 1), "D");
    EXPECT_EQ(Gravado("SITUACAO", 2), "D");
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 1);
    EXPECT_EQ(Texto("SITUACAO"), "O");
    EXPECT_EQ(d->b_EnviarAnalise->Caption(), "Desfazer Envio");
    EXPECT_TRUE(d->b_EnviarAnalise->Enabled());
    EXPECT_FALSE(d->B_Grava->Enabled());
    EXPECT_EQ(d->b_conferir_nota->Caption(), "&Fechar Nota");
    // Shown again, an invoice awaiting analysis offers to take it back.
    d->FormShow(d);
    EXPECT_EQ(d->b_EnviarAnalise->Caption(), "Desfazer Envio");
    EXPECT_TRUE(d->b_EnviarAnalise->Enabled());

    divergencia(3, 1, "R");
    robot.ExpectMessage(ui::mtConfirmation, desfaz, ui::mrYes);
    robot.ExpectMessage(ui::mtError, "É necessário desfazer a Resolução no Console de Divergências Compras "
                                     "Suprimentos antes de Desfazer o Envio!");
    EXPECT_THROW(d->b_EnviarAnaliseClick(d->b_EnviarAnalise), core::EAbort);
    EXPECT_EQ(Gravado("SITUACAO", 1), "O");

    t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE ID_NOTA_ENTRADA_DIVERGENCIA = 3");
    robot.ExpectMessage(ui::mtConfirmation, desfaz, ui::mrYes);
    d->b_EnviarAnaliseClick(d->b_EnviarAnalise);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Gravado("SITUACAO", 1), "D");
    EXPECT_EQ(Gravado("SITUACAO_ANTERIOR", 1), "null");
    EXPECT_EQ(d->b_EnviarAnalise->Caption(), "Enviar para Análise");
    EXPECT_TRUE(d->B_Grava->Enabled());
}

}  // namespace
