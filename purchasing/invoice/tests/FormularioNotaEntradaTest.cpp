// The invoice form as it opens and as its header edits are left: the show sequence by
// situation and origin, the category exit's switches, the supplier chosen among those of one
// CNPJ, the company and carrier exits, and the reclassification web hook that runs inside
// the save. The form is driven hidden, as the transport window and the imports drive it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Exceptions.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using compras_teste::Dia;

class FormularioNotaEntrada : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    FormularioNotaEntrada() {
        // Company 1 issues its own entries with these species and series; company 2 has
        // higher own numbers, which company 1's counter must not see.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '2', ESPECIE_MATERIA_PRIMA = 'NFE', "
               "SERIE_DEVOLUCAO_SAIDA = '3', ESPECIE_DEVOLUCAO_SAIDA = 'NFD' WHERE CODIGO_EMPRESA = 1");
        for (auto [id, codigo] : {std::tuple{63, "63"}, {67, "67"}, {6, "06"}})
            t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", id}, {"CODIGO", codigo},
                                                        {"DESCRICAO", std::string("MODELO ") + codigo}, {"ELETRONICO", 1}});
        Categoria(20, "ATIVO PERMANENTE", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"CREDITO_ICMS_ATIVO_PERMANENTE", 1}});
        Categoria(21, "ENTRADA DE EMISSAO PROPRIA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"IMPRIME_NOTA_DEVOLUCAO", 1}});
        Categoria(22, "DEVOLUCAO DE EMISSAO PROPRIA",
                  {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"IMPRIME_NOTA_DEVOLUCAO", 1}, {"DEVOLUCAO", 1}});
        Categoria(23, "AQUAVIARIO", {{"ID_MODELO_DOCUMENTO_EFD", 63}});
        Categoria(24, "DUTOVIARIO", {{"ID_MODELO_DOCUMENTO_EFD", 67}});
        Categoria(25, "ENERGIA", {{"ID_MODELO_DOCUMENTO_EFD", 6}});
        Categoria(26, "IMPORTACAO COM DOCUMENTOS", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"IMPORTACAO", 1},
                                                   {"RELACIONAR_DOCUMENTOS", 1}, {"UTILIZA_INVOICE", 1},
                                                   {"LIVRO_FISCAL", 1}, {"SOLICITA_NUMERO_RECEPCAO", 1}});
        l = Lista();
        q = l->Q_Nota_Entrada;
        d = l->Detalhe();
    }
    ~FormularioNotaEntrada() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    // Every situation listed.
    void ListaTodas() {
        for (int i = 0; i < l->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::CheckBox*>(l->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
                c->SetChecked(true);
        l->btnLocalizaClick(l->btnLocaliza);
    }

    // A stored invoice opened by "&Altera": its row in edit, the party by its category, shown.
    void Abre(int chave) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)));
        q->Edit();
        d->HabilitaFornecedorOuCliente(static_cast<int>(q->FieldByName("DEVOLUCAO")->AsInteger()));
        d->FormShow(d);
    }

    // A new header of company 1 as "&Novo" starts it, shown.
    void Novo() {
        q->Append();
        q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
        d->HabilitaFornecedorOuCliente(0);
        d->FormShow(d);
    }

    void Categoria(int numero, const std::string& descricao, const testing_db::Row& extra) {
        BaseCompras::Categoria(numero, descricao, extra);
    }
    void AplicaCategoria(int categoria) {
        q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->SetAsInteger(categoria);
        d->DBEdit28Exit(d->DBEdit28);
    }
    std::string Texto(const char* campo) { return q->FieldByName(campo)->AsString(); }
    bool Nulo(const char* campo) { return q->FieldByName(campo)->IsNull(); }

    bool Grava() {
        try {
            d->Grava();
            return true;
        } catch (const core::EAbort&) {
            return false;
        }
    }
};

// The show by stored situation and origin: open situations are editable with "&Fechar Nota";
// closed, cancelled and denied ones read-only with "&Reabrir Nota"; one awaiting analysis
// read-only but still "&Fechar Nota". A return to a supplier (origin R) takes no due dates,
// orders or items of its own, while its titles grid stays enabled. Warnings only ("V") may be
// written off on opening, a cancelled or denied invoice is not closed again, and only a
// closed one prints its payment protocol.
TEST_F(FormularioNotaEntrada, TheShowSetsTheScreenBySituationAndOrigin) {
    struct Caso {
        const char* situacao;
        const char* origem;
        bool editavel;
        const char* legenda;
        bool baixa, fecha, protocolo;
    };
    const Caso casos[] = {{"A", "M", true, "&Fechar Nota", false, true, false},
                          {"D", "M", true, "&Fechar Nota", false, true, false},
                          {"V", "M", true, "&Fechar Nota", true, true, false},
                          {"L", "M", true, "&Fechar Nota", false, true, false},
                          {"A", "D", true, "&Fechar Nota", false, true, false},
                          {"A", "R", true, "&Fechar Nota", false, true, false},
                          {"O", "M", false, "&Fechar Nota", false, true, false},
                          {"F", "M", false, "&Reabrir Nota", false, true, true},
                          {"C", "M", false, "&Reabrir Nota", false, false, false},
                          {"R", "M", false, "&Reabrir Nota", false, false, false},
                          {"F", "R", false, "&Reabrir Nota", false, true, true}};
    int chave = 10;
    for (const Caso& c : casos) Nota(chave++, {{"SITUACAO", c.situacao}, {"ORIGEM", c.origem}});
    ListaTodas();
    chave = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + "/" + c.origem);
        Abre(chave++);
        const bool retorno = std::string(c.origem) == "R";
        EXPECT_EQ(d->b_conferir_nota->Caption(), c.legenda);
        EXPECT_EQ(d->FecharNota1->Caption(), std::string(c.legenda).substr(1));
        EXPECT_EQ(d->b_baixar->Enabled(), c.baixa);
        EXPECT_EQ(d->BaixarDivergncias1->Enabled(), c.baixa);
        EXPECT_EQ(d->b_conferir_nota->Enabled(), c.fecha);
        EXPECT_EQ(d->btnProtocolo->Enabled(), c.protocolo);
        EXPECT_EQ(d->Protocolo1->Enabled(), c.protocolo);
        EXPECT_EQ(d->DBEdit4->ReadOnly(), !c.editavel);
        EXPECT_EQ(d->DBEdit13->ReadOnly(), false);  // the transport page is not the header's panel
        EXPECT_EQ(d->B_Grava->Enabled(), c.editavel);
        EXPECT_EQ(d->grd_ItensEntrada->Enabled(), c.editavel);
        EXPECT_EQ(d->GroupBox1->Enabled(), !retorno);
        EXPECT_EQ(d->b_add_item->Enabled(), !retorno);
        EXPECT_EQ(d->b_exclui_item->Enabled(), !retorno);
        for (ui::Control* b : {static_cast<ui::Control*>(d->b_add_vencimento),
                               static_cast<ui::Control*>(d->b_exclui_vencimento)})
            EXPECT_EQ(b->Enabled(), !retorno);
        for (ui::MenuItem* m : {d->Adiciona2, d->Modifica2, d->Exclui2}) EXPECT_EQ(m->Enabled(), !retorno);
        // Read-only rows can still be opened for viewing.
        EXPECT_EQ(d->b_modifica_vencimento->Enabled(), !retorno || !c.editavel);
        EXPECT_TRUE(d->b_modifica_item->Enabled());
        EXPECT_EQ(d->grd_Titulo_Pagar->Enabled(), c.editavel);
        // An existing invoice keeps its category and currency.
        EXPECT_FALSE(d->DBEdit28->Enabled());
        EXPECT_FALSE(d->DBEdit31->Enabled());
        q->Cancel();
    }
}

// A return's titles grid stays enabled where its due-date commands are not; the origin rule
// runs before the screen state, so the screen's own enabling of an open invoice does not
// bring the return's commands back.
TEST_F(FormularioNotaEntrada, AReturnKeepsItsTitlesGridButNotItsDueDateCommands) {
    Nota(30, {{"ORIGEM", "R"}});
    ListaTodas();
    Abre(30);
    EXPECT_TRUE(d->grd_Titulo_Pagar->Enabled());
    EXPECT_FALSE(d->b_add_vencimento->Enabled());
    EXPECT_FALSE(d->GroupBox1->Enabled());
    EXPECT_FALSE(d->b_add_item->Enabled());
}

// The category's switches on a new header: a customer's return binds the party to the
// customer columns and empties the supplier; a fixed-asset credit zeroes and locks the
// five values and the due dates; the transport models show "Transporte"; a category's pages.
TEST_F(FormularioNotaEntrada, TheCategorySetsThePartyValuesAndPages) {
    Novo();
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    AplicaCategoria(3);
    EXPECT_EQ(d->Label1->Caption(), "Cliente");
    EXPECT_EQ(d->DBEdit1->DataField(), "CODIGO_CLIENTE");
    EXPECT_EQ(d->DBEdtCNPJPessoa->DataField(), "CGC_CLIENTE");
    EXPECT_EQ(d->DBText1->DataField(), "RAZAO_SOCIAL_CLIENTE");
    EXPECT_TRUE(Nulo("CODIGO_FORNECEDOR"));
    EXPECT_EQ(Texto("NOME_CATEGORIA"), "DEVOLUCAO DE CLIENTE");
    // Back to goods: the supplier again, the customer emptied.
    q->FieldByName("CODIGO_CLIENTE")->SetAsInteger(20);
    AplicaCategoria(1);
    EXPECT_EQ(d->Label1->Caption(), "Fornecedor");
    EXPECT_EQ(d->DBEdit1->DataField(), "CODIGO_FORNECEDOR");
    EXPECT_TRUE(Nulo("CODIGO_CLIENTE"));

    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_SERVICO", "VALOR_TOTAL"})
        q->FieldByName(c)->SetAsFloat(12.34);
    AplicaCategoria(20);
    for (auto [edit, c] : {std::pair{d->DBEdit7, "TOTAL_PRODUTOS"}, {d->DBEdit8, "DESCONTOS"},
                           {d->DBEdit9, "DESPESAS_ACESSORIAS"}, {d->DBEdit29, "VALOR_SERVICO"}, {d->DBEdit10, "VALOR_TOTAL"}}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(q->FieldByName(c)->AsFloat(), 0);
        EXPECT_FALSE(edit->Enabled());
        EXPECT_EQ(edit->Color(), ui::clMenu);
    }
    EXPECT_FALSE(d->b_add_vencimento->Enabled());
    EXPECT_FALSE(d->Modifica2->Enabled());
    EXPECT_TRUE(d->grd_Titulo_Pagar->Enabled());
    AplicaCategoria(1);
    EXPECT_TRUE(d->DBEdit7->Enabled());
    EXPECT_TRUE(d->b_add_vencimento->Enabled());

    struct Pagina {
        int categoria;
        bool transporte, energia;
    };
    for (const Pagina& p : {Pagina{1, false, false}, {2, true, false}, {23, true, false}, {24, true, false},
                            {25, false, true}, {26, true, false}}) {
        SCOPED_TRACE(p.categoria);
        q->Cancel();
        Novo();
        AplicaCategoria(p.categoria);
        EXPECT_EQ(d->tbsTransporte->TabVisible(), p.transporte);
        EXPECT_EQ(d->tbsEnergia->TabVisible(), p.energia);
        EXPECT_EQ(d->PageControl2->Visible(), p.transporte || p.energia);
        EXPECT_EQ(d->tsDocumentosRelacionados->TabVisible(), p.categoria == 26);
        EXPECT_EQ(d->TabInvoice->TabVisible(), p.categoria == 26);
        EXPECT_EQ(d->TabSheetImpostos->TabVisible(), p.categoria == 26);
        EXPECT_EQ(d->PnRecepcao->Visible(), p.categoria == 26);
        // The freight category names the state it goes to.
        EXPECT_EQ(d->DBLookupComboBox1->Visible(), p.categoria == 2);
    }
}

// An energy invoice (model "06") starts with the company's connection type and voltage group
// where it has none of its own; another model has neither; a company without parameters
// changes nothing.
TEST_F(FormularioNotaEntrada, AnEnergyInvoiceTakesTheCompanysConnectionAndVoltageDefaults) {
    t.Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS");
    // Another company's defaults, read first where the company is not asked.
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"CODIGO_TIPO_LIGACAO", 5}, {"CODIGO_GRUPO_TENSAO", 6}});
    struct Caso {
        bool parametros;
        int ligacao, tensao;          // the header's before the category
        int categoria;
        int ligacaoDepois, tensaoDepois;
    };
    for (const Caso& c : {Caso{true, 0, 0, 25, 3, 4}, {true, 7, 0, 25, 7, 4}, {true, 0, 8, 25, 3, 8},
                          {false, 0, 0, 25, 0, 0}, {true, 7, 8, 1, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.categoria) + (c.parametros ? " with" : " without") + " parameters, " +
                     std::to_string(c.ligacao) + "/" + std::to_string(c.tensao));
        t.Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1");
        if (c.parametros)
            t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS",
                     {{"CODIGO_EMPRESA", 1}, {"CODIGO_TIPO_LIGACAO", 3}, {"CODIGO_GRUPO_TENSAO", 4}});
        if (q->State() != db::DataSetState::Browse) q->Cancel();
        Novo();
        q->FieldByName("CODIGO_TIPO_LIGACAO")->SetAsInteger(c.ligacao);
        q->FieldByName("CODIGO_GRUPO_TENSAO")->SetAsInteger(c.tensao);
        AplicaCategoria(c.categoria);
        EXPECT_EQ(d->tbsEnergia->TabVisible(), c.categoria == 25);
        EXPECT_EQ(q->FieldByName("CODIGO_TIPO_LIGACAO")->AsInteger(), c.ligacaoDepois);
        EXPECT_EQ(q->FieldByName("CODIGO_GRUPO_TENSAO")->AsInteger(), c.tensaoDepois);
    }
}

// A typed invoice takes its model's species and series; a model with a series mask gets its
// default series as the number formatted with it (leading blanks trimmed).
TEST_F(FormularioNotaEntrada, ATypedInvoiceTakesItsModelsSeriesFormatted) {
    t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", 2}, {"CODIGO", "02"},
                                                {"DESCRICAO", "NOTA FISCAL DE VENDA A CONSUMIDOR"},
                                                {"SERIE_PADRAO", "7"}, {"ESPECIE_PADRAO", "NFVC"}, {"FORMATO_SERIE", "000"}});
    t.Exec("UPDATE KORVA_FIS.MODELO_DOCUMENTO_EFD SET SERIE_PADRAO = '1', ESPECIE_PADRAO = 'NF' WHERE CODIGO = '01'");
    Categoria(27, "COMPRA A CONSUMIDOR", {{"ID_MODELO_DOCUMENTO_EFD", 2}});
    Novo();
    AplicaCategoria(27);
    EXPECT_EQ(Texto("CODIGO_MODELO_DOCUMENTO"), "02");
    EXPECT_EQ(Texto("SERIE"), "007");
    EXPECT_EQ(Texto("ESPECIE"), "NFVC");
    EXPECT_EQ(Texto("ORIGEM"), "M");
    // A series typed takes the mask too; a model without one keeps what was typed.
    q->FieldByName("SERIE")->SetAsString("12");
    d->DBEdit3Exit(d->DBEdit3);
    EXPECT_EQ(Texto("SERIE"), "012");
    q->Cancel();
    Novo();
    AplicaCategoria(1);
    EXPECT_EQ(Texto("SERIE"), "1");
    EXPECT_EQ(Texto("ESPECIE"), "NF");
    q->FieldByName("SERIE")->SetAsString("12");
    d->DBEdit3Exit(d->DBEdit3);
    EXPECT_EQ(Texto("SERIE"), "12");
}

// An own issue takes the company's next own-issue number anew each time the category is
// applied, over its outgoing notes and its own entries (not company 2's, not typed ones):
// "NE" then "DS" overwrite NOTA_ENTRADA, with the species and series of each and the number
// edits locked. A typed invoice keeps its number and origin 'M'.
TEST_F(FormularioNotaEntrada, AnOwnIssueTakesTheCompanysNextNumberEachTime) {
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"CODIGO_EMPRESA", 1}, {"NOTA_SAIDA", 700},
                                      {"ESPECIE", "NFE"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 2}, {"CODIGO_EMPRESA", 2}, {"NOTA_SAIDA", 9000},
                                      {"ESPECIE", "NFE"}});
    Nota(40, {{"NOTA_ENTRADA", 705}, {"ORIGEM", "D"}});
    Nota(41, {{"NOTA_ENTRADA", 8000}, {"ORIGEM", "M"}});
    Nota(42, {{"NOTA_ENTRADA", 9500}, {"ORIGEM", "D"}, {"CODIGO_EMPRESA", 2}});
    Novo();
    AplicaCategoria(21);
    EXPECT_EQ(Numero(q->FieldByName("NOTA_ENTRADA")->Value()), 706);
    EXPECT_EQ(Texto("ORIGEM"), "D");
    EXPECT_EQ(Texto("SERIE"), "2");
    EXPECT_EQ(Texto("ESPECIE"), "NFE");
    for (ui::DBEdit* e : {d->DBEdit2, d->DBEdit3, d->DBEdit4, d->DBEdit25, d->DBEdit30}) EXPECT_FALSE(e->Enabled());
    q->FieldByName("NOTA_ENTRADA")->SetAsInteger(1);
    AplicaCategoria(22);
    EXPECT_EQ(Numero(q->FieldByName("NOTA_ENTRADA")->Value()), 706);
    EXPECT_EQ(Texto("SERIE"), "3");
    EXPECT_EQ(Texto("ESPECIE"), "NFD");
    EXPECT_EQ(d->DBEdit1->DataField(), "CODIGO_CLIENTE");
    // A typed category gives the number edits back and keeps what was typed.
    q->FieldByName("NOTA_ENTRADA")->SetAsInteger(5050);
    AplicaCategoria(1);
    EXPECT_EQ(Numero(q->FieldByName("NOTA_ENTRADA")->Value()), 5050);
    EXPECT_EQ(Texto("ORIGEM"), "M");
    EXPECT_TRUE(d->DBEdit4->Enabled());
}

// Changing a stored invoice to the return category and saving it writes the customer and
// empties the supplier on its own row.
TEST_F(FormularioNotaEntrada, AStoredInvoiceTurnedIntoAReturnIsSavedWithItsCustomer) {
    Nota(50);
    Nota(51);
    ListaTodas();
    Abre(50);
    EXPECT_EQ(d->Label1->Caption(), "Fornecedor");
    AplicaCategoria(3);
    EXPECT_EQ(d->Label1->Caption(), "Cliente");
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'RJ' WHERE ID_ENTIDADE = 111");
    q->FieldByName("CODIGO_CLIENTE")->SetAsInteger(20);
    d->ctrl = d->DBEdit1;
    d->ValidaCliente();
    EXPECT_EQ(Texto("RAZAO_SOCIAL_CLIENTE"), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(Texto("UF_CLIENTE_FORNECEDOR"), "RJ");
    ASSERT_TRUE(Grava());
    auto coluna = [&](const char* c, int chave) {
        return t.Scalar(std::string("SELECT ") + c + " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(chave));
    };
    EXPECT_EQ(Numero(coluna("CODIGO_CLIENTE", 50)), 20);
    EXPECT_TRUE(coluna("CODIGO_FORNECEDOR", 50).IsNull());
    EXPECT_EQ(Numero(coluna("SEQUENCIAL_CATEGORIA_ENTRADA", 50)), 3);
    EXPECT_TRUE(coluna("CODIGO_CLIENTE", 51).IsNull());
    EXPECT_EQ(Numero(coluna("CODIGO_FORNECEDOR", 51)), 10);
}

// Suppliers 15, 16 and 17 share one CNPJ: leaving the CNPJ edit opens the choice among those
// three only; cancelling leaves the party empty, choosing fills it. The choice's statement
// takes the CNPJ's digits alone, so a quote typed into it finds the same three.
TEST_F(FormularioNotaEntrada, ACnpjOfSeveralSuppliersOpensTheChoice) {
    Fornecedor(15, 105, "CARNES UNIDAS MATRIZ LTDA", "55666777000188", 1, "A");
    Fornecedor(16, 106, "CARNES UNIDAS FILIAL LTDA", "55666777000188", 1, "A");
    Fornecedor(17, 107, "CARNES UNIDAS DEPOSITO LTDA", "55666777000188", 1, "A");
    Novo();
    AplicaCategoria(1);
    int linhas = -1;
    auto escolha = [&](bool cancela) {
        robot.OnModal("TF_PesquisaGlobal5", [&, cancela](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            linhas = p.Query->RecordCount();
            if (cancela) {
                robot.Click(*p.B_Cancela);
                return;
            }
            robot.Type(*p.Word_Search, "FILIAL LTDA");
            robot.Click(*p.B_Localiza);
            robot.Click(*p.B_OK);
        });
    };
    escolha(true);
    q->FieldByName("CGC_FORNECEDOR")->SetAsString("55666777000188");
    d->DBEdtCNPJPessoaExit(d->DBEdtCNPJPessoa);
    EXPECT_EQ(linhas, 3);
    EXPECT_TRUE(Nulo("CODIGO_FORNECEDOR"));
    EXPECT_TRUE(Nulo("RAZAO_SOCIAL_FORNECEDOR"));

    escolha(false);
    q->FieldByName("CGC_FORNECEDOR")->SetAsString("55666777000188");
    d->DBEdtCNPJPessoaExit(d->DBEdtCNPJPessoa);
    EXPECT_EQ(Numero(q->FieldByName("CODIGO_FORNECEDOR")->Value()), 16);
    EXPECT_EQ(Texto("RAZAO_SOCIAL_FORNECEDOR"), "CARNES UNIDAS FILIAL LTDA");
    EXPECT_EQ(Texto("CGC_FORNECEDOR"), "55666777000188");

    // A quote and a condition typed with the CNPJ: only the digits reach the choice, which
    // lists the three (not every supplier, nor none).
    escolha(true);
    Variant codigo, uf, razao;
    d->PesquisaFornecedorCNPJ("55.666.777/0001-88' OR 'x'='x", codigo, uf, razao);
    EXPECT_EQ(linhas, 3);
    EXPECT_TRUE(codigo.IsNull());

    // One supplier of the CNPJ, inactive: refused after its message, the party left empty.
    robot.ExpectMessage(ui::mtError,
                        "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    q->FieldByName("CODIGO_FORNECEDOR")->Clear();
    q->FieldByName("CGC_FORNECEDOR")->SetAsString("02345678000131");
    EXPECT_THROW(d->DBEdtCNPJPessoaExit(d->DBEdtCNPJPessoa), core::EAbort);
    EXPECT_TRUE(Nulo("CODIGO_FORNECEDOR"));
}

// Leaving an invoice with open divergences asks first: No keeps the window open with the
// header in edit; Yes closes it and the list reads its rows again, on the same invoice, with
// what another session wrote meanwhile.
TEST_F(FormularioNotaEntrada, ClosingAnInvoiceWithDivergencesAsksAndTheListReadsItsRowsAgain) {
    Nota(80, {{"SITUACAO", "D"}});
    Nota(81);
    ListaTodas();
    Abre(80);
    q->Cancel();
    ui::TCloseAction acao = ui::TCloseAction::caHide;
    robot.ExpectMessage(ui::mtConfirmation, "Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?",
                        ui::mrNo);
    d->FormClose(d, acao);
    EXPECT_EQ(acao, ui::TCloseAction::caNone);
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES = 'CONFERIDA' WHERE SEQUENCIAL_NOTA_ENTRADA = 80");
    acao = ui::TCloseAction::caHide;
    robot.ExpectMessage(ui::mtConfirmation, "Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?",
                        ui::mrYes);
    d->FormClose(d, acao);
    EXPECT_EQ(acao, ui::TCloseAction::caHide);
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_EQ(Numero(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value()), 80);
    EXPECT_EQ(Texto("OBSERVACOES"), "CONFERIDA");
    // An open invoice closes without a question.
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(81)));
    d->FormClose(d, acao);
    EXPECT_EQ(acao, ui::TCloseAction::caHide);
    EXPECT_EQ(Numero(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value()), 81);
}

// The category's name only for a category the user may choose: active and, when it uses user
// permission, given to this user (category 4 is given to no one, 6 to another user, 7 to
// this one, and this one holds 6's neighbour 7 only). The rest of the category still applies.
TEST_F(FormularioNotaEntrada, TheCategoryNameIsGivenOnlyForACategoryTheUserMayChoose) {
    Categoria(6, "COMPRA RESTRITA DE OUTRO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    Categoria(7, "COMPRA RESTRITA DO USUARIO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"USUARIO", "OUTRO"}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"USUARIO", usuario}});
    const std::pair<int, const char*> casos[] = {{1, "COMPRA DE MERCADORIAS"}, {5, ""}, {4, ""}, {6, ""},
                                                 {7, "COMPRA RESTRITA DO USUARIO"}, {99, ""}};
    Novo();
    for (auto [categoria, nome] : casos) {
        SCOPED_TRACE(categoria);
        AplicaCategoria(categoria);
        EXPECT_EQ(Texto("NOME_CATEGORIA"), nome);
    }
}

// The category search lists the categories the user may choose (1, 2, 3, 7 and 20 to 26: the
// restricted 4 and 6 and the inactive 5 left out) and applies the one chosen; on an existing invoice, whose category is
// locked, it opens nothing (an unscripted dialog would fail).
TEST_F(FormularioNotaEntrada, TheCategorySearchOffersOnlyWhatTheUserMayChoose) {
    // The module makes the global search at load.
    ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal2); }
    } libera;
    // 6 is given to another user, 7 to this one.
    Categoria(6, "COMPRA RESTRITA DE OUTRO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    Categoria(7, "COMPRA RESTRITA DO USUARIO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"USUARIO", "OUTRO"}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 7}, {"USUARIO", usuario}});
    Novo();
    q->FieldByName("CODIGO_FUNCIONARIO")->SetAsInteger(40);
    int linhas = -1;
    robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal2&>(f);
        linhas = p.Query->RecordCount();
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(3)));
        robot.Click(*p.B_OK);
    });
    d->b_categoriaClick(d->b_categoria);
    EXPECT_EQ(linhas, 11);
    EXPECT_EQ(Numero(q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()), 3);
    EXPECT_EQ(d->Label1->Caption(), "Cliente");
    EXPECT_TRUE(Nulo("CODIGO_FUNCIONARIO"));
    q->Cancel();
    Nota(90);
    ListaTodas();
    Abre(90);
    d->b_categoriaClick(d->b_categoria);
    EXPECT_EQ(Numero(q->FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA")->Value()), 1);
}

// A company that numbers its own entries by species and series, without NF-e: a new own-issue
// return takes the next number of that company's species and series over its outgoing notes
// and its own entries (not another company's, species or series, nor a typed entry).
TEST_F(FormularioNotaEntrada, AReturnNumberedBySpeciesAndSeriesTakesTheNextOfThem) {
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    l->utiliza_nfe = 0;
    int chave = 1;
    for (auto [empresa, especie, serie, numero] : {std::tuple{1, "NFE", "2", 700}, {2, "NFE", "2", 9000},
                                                   {1, "NF", "2", 9100}, {1, "NFE", "9", 9200}})
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", chave++}, {"CODIGO_EMPRESA", empresa},
                                          {"NOTA_SAIDA", numero}, {"ESPECIE", especie}, {"SERIE", serie}});
    chave = 70;
    for (auto [empresa, especie, serie, origem, numero] :
         {std::tuple{1, "NFE", "2", "D", 705}, {2, "NFE", "2", "D", 9300}, {1, "NF", "2", "D", 9400},
          {1, "NFE", "9", "D", 9500}, {1, "NFE", "2", "M", 9600}})
        Nota(chave++, {{"CODIGO_EMPRESA", empresa}, {"ESPECIE", especie}, {"SERIE", serie}, {"ORIGEM", origem},
                       {"NOTA_ENTRADA", numero}});
    Novo();
    AplicaCategoria(22);
    EXPECT_EQ(Texto("SERIE"), "2");
    EXPECT_EQ(Texto("ESPECIE"), "NFE");
    EXPECT_EQ(Numero(q->FieldByName("NOTA_ENTRADA")->Value()), 706);
    EXPECT_EQ(Texto("ORIGEM"), "M");
    // A number already typed is kept.
    q->FieldByName("NOTA_ENTRADA")->SetAsInteger(42);
    AplicaCategoria(22);
    EXPECT_EQ(Numero(q->FieldByName("NOTA_ENTRADA")->Value()), 42);
}

// The company edit takes only a company the user may use; carrier 0 is no carrier.
TEST_F(FormularioNotaEntrada, TheCompanyAndCarrierExits) {
    Novo();
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(2);
    d->DBEdit5Exit(d->DBEdit5);
    EXPECT_EQ(Texto("RAZAO_SOCIAL_EMPRESA"), "FRIGORIFICO DOIS LTDA");
    EXPECT_EQ(Texto("UF_EMPRESA"), "SP");
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(3);
    robot.ExpectMessage(ui::mtError, "Empresa não permitida ou não cadastrada!");
    EXPECT_THROW(d->DBEdit5Exit(d->DBEdit5), core::EAbort);
    EXPECT_TRUE(Nulo("CODIGO_EMPRESA"));

    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(30);
    d->DBEdit13Exit(d->DBEdit13);
    EXPECT_EQ(Texto("RAZAO_SOCIAL"), "TRANSPORTES RAPIDO LTDA");
    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(0);
    d->DBEdit13Exit(d->DBEdit13);
    EXPECT_TRUE(Nulo("RAZAO_SOCIAL"));
    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(99);
    robot.ExpectMessage(ui::mtWarning, "Tranportadora não encontrada ou não cadastrada!");
    EXPECT_THROW(d->DBEdit13Exit(d->DBEdit13), core::EAbort);
}

// The reclassification web hook runs inside the save: with the resource configured, after a
// close ("I", to send) of an invoice with composed stock items, the client gets the invoice's
// key, "I", "NF" and "N"; its error text rolls the whole save back with the message. A
// deletion, an invoice without composed stock items and an installation without the resource
// call nothing.
class WebHookReclassificacao : public FormularioNotaEntrada {
protected:
    std::vector<TArgumentosReclassificacao> chamadas;
    std::string resposta = "OK";

    WebHookReclassificacao() {
        Nota(60);
        Nota(61);
        // Invoice 60 has a composed item of product 900 whose component 901 enters stock
        // account 77 with an EFD item type; invoice 61's component has no stock account.
        t.Insert("KORVA_FIS.TIPO_ITEM_EFD", {{"ID_TIPO_ITEM_EFD", 4}, {"DESCRICAO", "PRODUTO ACABADO"}});
        for (int m : {900, 901}) {
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", m}, {"ID_TIPO_ITEM_EFD", 4}});
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", m}, {"CODIGO_MATERIAL", m}, {"DESCRICAO", "PRODUTO " + std::to_string(m)}});
        }
        t.Insert("KORVA_MAT.CONTA_CORRENTE_ESTOQUE", {{"SEQUENCIAL_MATERIAL", 77}, {"CODIGO_MATERIAL", 901}});
        for (int nota : {60, 61}) {
            t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", nota * 10}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                {"CODIGO_MATERIAL", 900}});
            t.Insert("KORVA_MAT.ITEM_ENTRADA_COMPOSTO",
                     {{"ID_ITEM_ENTRADA_COMPOSTO", nota}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                      {"SEQUENCIAL_ITEM_ENTRADA", nota * 10}, {"CODIGO_MATERIAL", 901},
                      {"SEQUENCIAL_ESTOQUE", nota == 60 ? 77 : 78}});
        }
        ListaTodas();
    }
    void Configura() {
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 1}, {"NOME", "BrivaltoWebhooks Producao"},
                                              {"URL", "https://webhooks.exemplo.com.br"}});
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                 {{"ID_INTEGRACAO_RECURSO", 1}, {"ID_INTEGRACAO_API", 1}, {"NOME_RECURSO", "Reclassificacao"}});
    }
    // The invoice as closing leaves it for the save: to post "I".
    void AbreFechada(int chave) {
        Abre(chave);
        d->PostReclassificacao = [this](const TArgumentosReclassificacao& a) {
            chamadas.push_back(a);
            return resposta;
        };
        d->Tipo_Operacao = "I";
        d->EnviaWebHooks = "S";
        q->FieldByName("OBSERVACOES")->SetAsString("FECHADA");
    }
    std::string Observacoes(int chave) {
        return t.Scalar("SELECT NVL(OBSERVACOES, '-') FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(chave))
            .Text();
    }
};

TEST_F(WebHookReclassificacao, ASaveAfterACloseWithComposedStockItemsPostsTheInvoice) {
    Configura();
    AbreFechada(60);
    ASSERT_TRUE(Grava());
    ASSERT_EQ(chamadas.size(), 1u);
    EXPECT_EQ(chamadas[0].AId_Reclassificacao, "60");
    EXPECT_EQ(chamadas[0].AOperacao, "I");
    EXPECT_EQ(chamadas[0].ATipoReclassificacao, "NF");
    EXPECT_EQ(chamadas[0].AJsonRetorno, "N");
    EXPECT_EQ(d->EnviaWebHooks, "N");
    EXPECT_EQ(Observacoes(60), "FECHADA");
    // Posted once: the next save sends nothing.
    q->Edit();
    ASSERT_TRUE(Grava());
    EXPECT_EQ(chamadas.size(), 1u);
}

TEST_F(WebHookReclassificacao, AFailedPostRollsTheSaveBackWithItsText) {
    Configura();
    resposta = "Servidor recusou a reclassificação";
    AbreFechada(60);
    try {
        d->Grava();
        ADD_FAILURE() << "the save went through";
    } catch (const core::EAbort&) {
        ADD_FAILURE() << "silent abort";
    } catch (const core::Exception& e) {
        EXPECT_EQ(e.Message(), "Erro ao comunicar com o WebHooks Servidor recusou a reclassificação");
    }
    EXPECT_EQ(Observacoes(60), "-");
    EXPECT_EQ(q->State(), db::DataSetState::Edit);
    EXPECT_EQ(d->EnviaWebHooks, "S");
}

// Composed stock items: each invoice below misses one of the conditions, 60 has them all.
TEST_F(WebHookReclassificacao, ComposedStockItemsNeedEveryPart) {
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 902}, {"ID_TIPO_ITEM_EFD", 4}});  // not a product
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 903}, {"ID_TIPO_ITEM_EFD", 99}});  // no EFD item type
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 903}, {"CODIGO_MATERIAL", 903}, {"DESCRICAO", "PRODUTO 903"}});
    struct Caso {
        int nota;
        int itemMaterial, componente;
        bool item;  // its item row exists
        bool esperado;
    };
    const Caso casos[] = {{62, 902, 901, true, false}, {63, 900, 902, true, false}, {64, 900, 903, true, false},
                          {65, 900, 901, false, false}, {66, 906, 901, true, false}, {67, 900, 907, true, false}};
    for (const Caso& c : casos) {
        Nota(c.nota);
        if (c.item)
            t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", c.nota * 10},
                                                {"SEQUENCIAL_NOTA_ENTRADA", c.nota}, {"CODIGO_MATERIAL", c.itemMaterial}});
        t.Insert("KORVA_MAT.ITEM_ENTRADA_COMPOSTO",
                 {{"ID_ITEM_ENTRADA_COMPOSTO", c.nota}, {"SEQUENCIAL_NOTA_ENTRADA", c.nota},
                  {"SEQUENCIAL_ITEM_ENTRADA", c.nota * 10}, {"CODIGO_MATERIAL", c.componente}, {"SEQUENCIAL_ESTOQUE", 77}});
    }
    EXPECT_TRUE(d->ExistemItensCompostosEstoque(60));
    EXPECT_FALSE(d->ExistemItensCompostosEstoque(61));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nota);
        EXPECT_EQ(d->ExistemItensCompostosEstoque(c.nota), c.esperado);
    }
}

TEST_F(WebHookReclassificacao, NothingIsPostedWithoutTheResourceTheItemsOrForADeletion) {
    // Without the resource configured.
    AbreFechada(60);
    ASSERT_TRUE(Grava());
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(Observacoes(60), "FECHADA");
    Configura();
    // Without composed stock items (its component enters no stock account).
    AbreFechada(61);
    ASSERT_TRUE(Grava());
    EXPECT_TRUE(chamadas.empty());
    // A save that no close asked for.
    AbreFechada(60);
    d->EnviaWebHooks = "N";
    ASSERT_TRUE(Grava());
    EXPECT_TRUE(chamadas.empty());
    // A deletion.
    AbreFechada(60);
    q->Cancel();
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    d->ExcluiRegistro(q);
    EXPECT_TRUE(chamadas.empty());
    EXPECT_EQ(Contagem("SEQUENCIAL_NOTA_ENTRADA = 60"), 0);
}

}  // namespace

// The transport page of a CT-e (model 57) by what its category fixes. A category's freight
// type is written and its combo locked; a category's modality is written with its id,
// description and plate rule, and the page opened unless the invoice is closed, cancelled or
// denied. A category that fixes only the freight type leaves the rest locked; one that fixes
// nothing opens the page unless the invoice is closed. A model that is no transport document
// opens the page at once and reads no category.
class TransporteNotaEntrada : public FormularioNotaEntrada {
protected:
    TransporteNotaEntrada() {
        for (auto [codigo, descricao] : {std::pair{0, "Por conta do Emitente"}, {1, "Por conta do Destinatario"}})
            t.Insert("KORVA_FIS.MODALIDADE_FRETE_NFE", {{"CODIGO_MODALIDADE_FRETE", codigo}, {"DESCRICAO", descricao}});
        // Ids and codes differ, so a code written in the id's place is caught.
        t.Insert("KORVA_MAT.MODALIDADE_TRANSPORTE", {{"ID_MODALIDADE_TRANSPORTE", 7}, {"CODIGO_MODALIDADE_TRANSPORTE", "01"},
                                                     {"DESCRICAO_MODALIDADE_TRANSP", "RODOVIARIO"}, {"UTILIZA_PLACA", 1}});
        t.Insert("KORVA_MAT.MODALIDADE_TRANSPORTE", {{"ID_MODALIDADE_TRANSPORTE", 8}, {"CODIGO_MODALIDADE_TRANSPORTE", "02"},
                                                     {"DESCRICAO_MODALIDADE_TRANSP", "AQUAVIARIO"}, {"UTILIZA_PLACA", 0}});
        Categoria(30, "CTE FOB RODOVIARIO", {{"ID_MODELO_DOCUMENTO_EFD", 57}, {"EH_FRETE", 1}, {"TIPO_FRETE", "1"},
                                             {"ID_MODALIDADE_TRANSPORTE", 7}});
        Categoria(31, "CTE AQUAVIARIO", {{"ID_MODELO_DOCUMENTO_EFD", 57}, {"EH_FRETE", 1}, {"ID_MODALIDADE_TRANSPORTE", 8}});
        Categoria(32, "CTE CIF", {{"ID_MODELO_DOCUMENTO_EFD", 57}, {"EH_FRETE", 1}, {"TIPO_FRETE", "0"}});
    }
    bool Placa() { return d->DBEdit14->Visible() && d->DBEdit15->Visible() && d->Label18->Visible(); }
};

TEST_F(TransporteNotaEntrada, TheCategorysFreightTypeAndModalityRuleTheTransportPage) {
    struct Caso {
        int categoria;
        const char* situacao;
        const char* tipoFrete;      // written ("" none)
        const char* modalidade;     // code written ("" none)
        std::int64_t idModalidade;        // 0 none
        bool placa;
        bool pagina;                // PnlTransporte enabled
        bool frete;                 // Pn_ModalidadeFrete enabled
    };
    const Caso casos[] = {
        {30, "A", "1", "01", 7, true, true, true},
        {31, "A", "", "02", 8, false, true, true},
        {32, "A", "0", "", 0, false, false, false},
        {2, "A", "", "", 0, false, true, true},
        {30, "F", "1", "01", 7, true, false, false},
        {31, "C", "", "02", 8, false, false, true},
        {2, "F", "", "", 0, false, false, true},
    };
    int chave = 40;
    for (const Caso& c : casos)
        Nota(chave++, {{"SEQUENCIAL_CATEGORIA_ENTRADA", c.categoria}, {"SITUACAO", c.situacao}});
    ListaTodas();
    chave = 40;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.categoria) + "/" + c.situacao);
        Abre(chave++);
        ASSERT_TRUE(d->tbsTransporte->TabVisible());
        EXPECT_EQ(Texto("TIPO_FRETE"), c.tipoFrete);
        EXPECT_EQ(Texto("CODIGO_MODALIDADE_TRANSPORTE"), c.modalidade);
        EXPECT_EQ(q->FieldByName("ID_MODALIDADE_TRANSPORTE")->AsInteger(), c.idModalidade);
        if (c.idModalidade != 0) {
            EXPECT_EQ(Placa(), c.placa);
        }
        EXPECT_EQ(d->PnlTransporte->Enabled(), c.pagina);
        EXPECT_EQ(d->DBEdit13->Color(), c.pagina ? ui::clWindow : ui::clMenu);
        EXPECT_EQ(d->b_transportadora->Enabled(), c.pagina);
        EXPECT_EQ(d->Pn_ModalidadeFrete->Enabled(), c.frete);
        q->Cancel();
    }
    // The modality's description is the one of the id written.
    Abre(40);
    EXPECT_EQ(Texto("DESCRICAO_MODALIDADE_TRANSP"), "RODOVIARIO");
    q->Cancel();

    // A category fixing only the freight type locks its combo but leaves the modality's own
    // panel as typed.
    Novo();
    AplicaCategoria(32);
    EXPECT_FALSE(d->Label17->Enabled());
    EXPECT_EQ(d->DBLookupComboBox2->Color(), ui::clMenu);
    EXPECT_TRUE(d->Pn_ModalidadeTransporte->Enabled());
    EXPECT_EQ(d->DBEdit17->Color(), ui::clWindow);
    EXPECT_EQ(Texto("TIPO_FRETE"), "0");
}

// A freight type typed on the invoice stays while neither the category nor the model
// changes; changing the category writes the new one's.
TEST_F(TransporteNotaEntrada, WhatTheCategoryFixesIsWrittenOnlyWhenCategoryOrModelChange) {
    Novo();
    AplicaCategoria(30);
    EXPECT_EQ(Texto("TIPO_FRETE"), "1");
    q->FieldByName("TIPO_FRETE")->SetAsString("0");
    d->ConfiguraTransporte();
    EXPECT_EQ(Texto("TIPO_FRETE"), "0");
    EXPECT_EQ(Texto("CODIGO_MODALIDADE_TRANSPORTE"), "01");
    AplicaCategoria(31);
    EXPECT_EQ(Texto("CODIGO_MODALIDADE_TRANSPORTE"), "02");
    EXPECT_EQ(q->FieldByName("ID_MODALIDADE_TRANSPORTE")->AsInteger(), 8);
}

// The modality exit: a code found takes its id, description and plate rule; an unknown one
// warns and stops; an empty one clears id and description and keeps the plate fields as they
// were. Outside edit nothing is read.
TEST_F(TransporteNotaEntrada, TheModalityExit) {
    Novo();
    AplicaCategoria(2);
    struct Caso {
        const char* codigo;
        std::int64_t id;
        const char* descricao;
        bool placa;
    };
    for (const Caso& c : {Caso{"01", 7, "RODOVIARIO", true}, {"02", 8, "AQUAVIARIO", false},
                          {"01", 7, "RODOVIARIO", true}, {"", 0, "", true}}) {
        SCOPED_TRACE(c.codigo);
        q->FieldByName("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString(c.codigo);
        d->DBEdit17Exit(d->DBEdit17);
        EXPECT_EQ(q->FieldByName("ID_MODALIDADE_TRANSPORTE")->AsInteger(), c.id);
        EXPECT_EQ(Nulo("ID_MODALIDADE_TRANSPORTE"), c.id == 0);
        EXPECT_EQ(Texto("DESCRICAO_MODALIDADE_TRANSP"), c.descricao);
        EXPECT_EQ(q->FieldByName("UTILIZA_PLACA")->AsFloat(), c.codigo[0] ? (c.placa ? 1 : 0) : 0);
        EXPECT_EQ(Placa(), c.placa);
    }
    q->FieldByName("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString("07");
    robot.ExpectMessage(ui::mtWarning, "Modalidade de Transporte não encontrada!");
    EXPECT_THROW(d->DBEdit17Exit(d->DBEdit17), core::EAbort);
    EXPECT_TRUE(Nulo("ID_MODALIDADE_TRANSPORTE"));

    // The header saved keeps the modality's id.
    q->FieldByName("CODIGO_MODALIDADE_TRANSPORTE")->SetAsString("02");
    d->DBEdit17Exit(d->DBEdit17);
    q->Cancel();
    Nota(60, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 2}, {"SITUACAO", "F"}});
    ListaTodas();
    ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(60)));
    d->DBEdit17Exit(d->DBEdit17);  // browsing: nothing read, no message
    EXPECT_TRUE(Nulo("ID_MODALIDADE_TRANSPORTE"));
}

// The modality and carrier searches: the modality's dialog returns the code (column 1), the
// carrier's the sequential (column 2), each written and its exit run; F3 clicks the search
// only while its button is enabled.
TEST_F(TransporteNotaEntrada, TheModalityAndCarrierSearches) {
    ui::CreateForm<TF_PesquisaGlobal>(ui::Application, F_PesquisaGlobal);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal); }
    } libera;
    Novo();
    AplicaCategoria(2);
    std::string oferecidas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
        // A word typed searches the description.
        robot.Replace(robot.Get(f, "Word_Search"), "AQUA");
        robot.Click(robot.Get(f, "B_Pesquisa"));
        oferecidas += "| ";
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("Código", db::Value("02")));
        robot.Click(robot.Get(f, "B_OK"));
    });
    ui::Word f3 = ui::VK_F3;
    d->EditKeyDown(d->DBEdit17, f3, 0);
    EXPECT_EQ(oferecidas, "01 02 | 02 ");
    EXPECT_EQ(Texto("CODIGO_MODALIDADE_TRANSPORTE"), "02");
    EXPECT_EQ(Texto("DESCRICAO_MODALIDADE_TRANSP"), "AQUAVIARIO");

    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        robot.Replace(robot.Get(f, "Word_Search"), "RAPIDO");
        robot.Click(robot.Get(f, "B_Pesquisa"));
        EXPECT_EQ(p.Query->RecordCount(), 1);
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(30)));
        robot.Click(robot.Get(f, "B_OK"));
    });
    d->b_transportadoraClick(d->b_transportadora);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
    EXPECT_EQ(Texto("RAZAO_SOCIAL"), "TRANSPORTES RAPIDO LTDA");

    // A locked page: F3 opens nothing (an unscripted dialog would fail) and the carrier exit
    // leaves the row alone.
    d->BloqueiaTransporte();
    d->EditKeyDown(d->DBEdit13, f3, 0);
    q->FieldByName("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(0);
    d->DBEdit13Exit(d->DBEdit13);
    EXPECT_EQ(Texto("RAZAO_SOCIAL"), "TRANSPORTES RAPIDO LTDA");
}

// The currency and requester lookups. The currency exit names the index typed (none for an
// unknown one); the requester exit names the employee and refuses one whose entity is
// inactive, while an unknown code only clears the name. Their searches return the code
// (column 2); the requester's lists only employees with an entity.
TEST_F(FormularioNotaEntrada, TheCurrencyAndRequesterLookups) {
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 42}, {"NOME", "JOSE SEM ENTIDADE"}});
    ui::CreateForm<TF_PesquisaGlobal>(ui::Application, F_PesquisaGlobal);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal); }
    } libera;
    Novo();
    struct Moeda {
        std::int64_t codigo;
        const char* descricao;  // "" none
    };
    for (const Moeda& m : {Moeda{2, "DOLAR"}, {9, ""}, {1, "REAL"}}) {
        SCOPED_TRACE(m.codigo);
        q->FieldByName("CODIGO_INDICE")->SetAsInteger(m.codigo);
        d->DBEdit31Exit(d->DBEdit31);
        EXPECT_EQ(Texto("DESCRICAO_INDICE"), m.descricao);
        EXPECT_EQ(Nulo("DESCRICAO_INDICE"), m.descricao[0] == 0);
    }
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(2)));
        robot.Click(robot.Get(f, "B_OK"));
    });
    ui::Word f3 = ui::VK_F3;
    d->EditKeyDown(d->DBEdit31, f3, 0);
    EXPECT_EQ(Texto("DESCRICAO_INDICE"), "DOLAR");

    q->FieldByName("CODIGO_FUNCIONARIO")->SetAsInteger(40);
    d->DBEdit11Exit(d->DBEdit11);
    EXPECT_EQ(Texto("NOME"), "JOAO COMPRADOR");
    q->FieldByName("CODIGO_FUNCIONARIO")->SetAsInteger(99);
    d->DBEdit11Exit(d->DBEdit11);
    EXPECT_TRUE(Nulo("NOME"));
    q->FieldByName("CODIGO_FUNCIONARIO")->SetAsInteger(41);
    robot.ExpectMessage(ui::mtError,
                        "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
    EXPECT_THROW(d->DBEdit11Exit(d->DBEdit11), core::EAbort);
    EXPECT_EQ(Texto("NOME"), "PEDRO DESLIGADO");

    std::string oferecidos;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& p = static_cast<TF_PesquisaGlobal&>(f);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidos += p.Query->Fields(1)->AsString() + " ";
        robot.Replace(robot.Get(f, "Word_Search"), "JOAO");
        robot.Click(robot.Get(f, "B_Pesquisa"));
        EXPECT_EQ(p.Query->RecordCount(), 1);
        ASSERT_TRUE(p.Query->Locate("Código", db::Value(40)));
        robot.Click(robot.Get(f, "B_OK"));
    });
    d->b_solicitanteClick(d->b_solicitante);
    EXPECT_EQ(oferecidos.find("42"), std::string::npos);
    EXPECT_NE(oferecidos.find("40"), std::string::npos);
    EXPECT_EQ(Numero(q->FieldByName("CODIGO_FUNCIONARIO")->Value()), 40);
    EXPECT_EQ(Texto("NOME"), "JOAO COMPRADOR");
}

// The requester panel shows only where invoices go through an active workflow and the
// category asks neither a purchase order (null counts as asking) nor an expense contract.
TEST_F(FormularioNotaEntrada, TheRequesterPanelFollowsTheWorkflowAndTheCategory) {
    Categoria(33, "SEM ORDEM", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"OBRIGATORIO_ORDEM_COMPRA", 0}});
    Categoria(34, "CONTRATO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"OBRIGATORIO_ORDEM_COMPRA", 0}, {"CONTRATO_DESPESA", 1}});
    Categoria(35, "COM ORDEM", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"OBRIGATORIO_ORDEM_COMPRA", 1}});
    struct Caso {
        int categoria;
        int ativo;  // -1: no workflow row
        bool visivel;
    };
    const Caso casos[] = {{33, 1, true}, {33, 0, false}, {33, -1, false}, {34, 1, false}, {35, 1, false}, {1, 1, false}};
    int chave = 70;
    for (const Caso& c : casos) Nota(chave++, {{"SEQUENCIAL_CATEGORIA_ENTRADA", c.categoria}});
    ListaTodas();
    chave = 70;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.categoria) + "/" + std::to_string(c.ativo));
        t.Exec("DELETE FROM KORVA_GER.GRUPO_WORKFLOW");
        if (c.ativo >= 0)
            t.Insert("KORVA_GER.GRUPO_WORKFLOW", {{"ID_GRUPO_WORKFLOW", 1}, {"ID_TABELA_BASE", 1}, {"ATIVO", c.ativo}});
        // Another base table's workflow does not count.
        t.Insert("KORVA_GER.GRUPO_WORKFLOW", {{"ID_GRUPO_WORKFLOW", 2}, {"ID_TABELA_BASE", 2}, {"ATIVO", 1}});
        Abre(chave++);
        EXPECT_EQ(d->panel_Solicitante->Visible(), c.visivel);
        q->Cancel();
    }
}

// The origin-invoice and reception searches: what each offers, and what a choice writes.
// The origin search lists the company's invoices of the header's party (all of them while it
// has none); a supplier invoice takes the chosen one's number, series and party, even when
// that one has only a customer (whose code the supplier's exit then looks up). The reception search leaves out what the exit refuses.
TEST_F(FormularioNotaEntrada, TheOriginInvoiceAndReceptionSearches) {
    Nota(20, {{"NOTA_ENTRADA", 7020}, {"SERIE", "2"}});
    Nota(21, {{"CODIGO_FORNECEDOR", 11}});
    Nota(22, {{"CODIGO_EMPRESA", 2}});
    Nota(23, {{"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}, {"NOTA_ENTRADA", 7023}});
    Nota(24, {{"CODIGO_EMPRESA", 2}, {"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}, {"NOTA_ENTRADA", 7024}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 900}, {"NOTA_SAIDA", 1900}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 4455}});
    for (auto [id, empresa, entidade, nota, saida] :
         {std::tuple{801, 1, 100, 7001, 0}, {802, 2, 100, 7002, 0}, {803, 1, 101, 7003, 0}, {804, 1, 100, 7020, 0},
          {805, 1, 100, 7005, 0}, {807, 1, 100, 7007, 900}}) {
        testing_db::Row r{{"ID_RECEPCAO_PRODUTO", id}, {"CODIGO_EMPRESA", empresa}, {"ID_ENTIDADE", entidade},
                          {"NUMERO_NOTA_ENTRADA", nota}, {"SERIE", nota == 7020 ? "2" : "1"}, {"TIPO_DOCUMENTO", "N"}};
        if (saida) r.push_back({"SEQUENCIAL_NOTA_SAIDA", saida});
        t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", r);
    }
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_RECEPCAO_PRODUTO = 805 WHERE SEQUENCIAL_NOTA_ENTRADA = 21");
    ListaTodas();
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal5); }
    } libera;
    std::string oferecidas;
    auto escolhe = [&](int coluna, const std::string& valor) {
        oferecidas.clear();
        robot.OnModal("TF_PesquisaGlobal5", [&, coluna, valor](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) {
                oferecidas += p.Query->Fields(0)->AsString();
                for (int i = 1; i < p.Query->FieldCount(); ++i) oferecidas += "/" + p.Query->Fields(i)->AsString();
                oferecidas += " ";
            }
            ASSERT_TRUE(p.Query->Locate(p.Query->Fields(coluna)->FieldName(), db::Value(valor)));
            robot.Click(robot.Get(f, "B_OK"));
        });
    };
    Novo();
    // No party yet: every invoice of company 1, with its party's name and CNPJ.
    escolhe(4, "23");
    d->b_NF_OrigemClick(d->b_NF_Origem);
    EXPECT_NE(oferecidas.find("7020/2/10/FRIGOSUL FORNECEDORA LTDA/20/11222333000181 "), std::string::npos);
    EXPECT_NE(oferecidas.find("5021/1/11/CURTUME PARADO LTDA/21/02345678000131 "), std::string::npos);
    EXPECT_NE(oferecidas.find("7023/1/20/MERCADO CENTRAL LTDA/23/12045078000101 "), std::string::npos);
    EXPECT_EQ(oferecidas.find("/22/"), std::string::npos);
    // The supplier code took customer 20's code; no supplier has it, so the exit empties it.
    EXPECT_EQ(Texto("NOTA_COMPLEMENTO"), "7023");
    EXPECT_EQ(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 0);
    // With supplier 10 only its invoices.
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    d->DBEdit1Exit(d->DBEdit1);
    escolhe(4, "20");
    d->b_NF_OrigemClick(d->b_NF_Origem);
    EXPECT_EQ(oferecidas, "7020/2/10/FRIGOSUL FORNECEDORA LTDA/20/11222333000181 ");
    EXPECT_EQ(Texto("NOTA_COMPLEMENTO") + "/" + Texto("SERIE_COMPLEMENTO"), "7020/2");
    EXPECT_EQ(q->FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
    // A return lists the invoices of its customer (of this company) and takes the customer.
    q->Cancel();
    Novo();
    AplicaCategoria(3);
    q->FieldByName("CODIGO_CLIENTE")->SetAsInteger(20);
    escolhe(4, "23");
    d->b_NF_OrigemClick(d->b_NF_Origem);
    EXPECT_EQ(oferecidas, "7023/1/20/MERCADO CENTRAL LTDA/23 ");
    EXPECT_EQ(Texto("NOTA_COMPLEMENTO"), "7023");
    EXPECT_EQ(q->FieldByName("CODIGO_CLIENTE")->AsInteger(), 20);
    q->Cancel();
    Novo();
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    d->DBEdit1Exit(d->DBEdit1);

    // Receptions of supplier 10 in company 1 whose note is not entered and that no invoice took.
    escolhe(0, "807");
    d->SpeedButton7Click(d->SpeedButton7);
    EXPECT_NE(oferecidas.find("801// "), std::string::npos);  // no outgoing note, no load list
    EXPECT_NE(oferecidas.find("807//4455 "), std::string::npos);
    for (const char* fora : {"802/", "803/", "804/", "805/"}) EXPECT_EQ(oferecidas.find(fora), std::string::npos) << fora;
    EXPECT_EQ(q->FieldByName("ID_RECEPCAO_PRODUTO")->AsInteger(), 807);
}

// The reception exit takes a reception of the header's company and supplier's entity whose
// note was not entered yet and that no other invoice took; the invoice that already has it
// keeps it when saved again. A refusal warns, clears the reception and stops.
TEST_F(FormularioNotaEntrada, TheReceptionExit) {
    struct Recepcao {
        int id, empresa, entidade, nota;
    };
    for (const Recepcao& r : {Recepcao{801, 1, 100, 7001}, {802, 2, 100, 7002}, {803, 1, 101, 7003},
                              {804, 1, 100, 5010}, {805, 1, 100, 7005}, {806, 1, 100, 7006}})
        t.Insert("KORVA_VEN.RECEPCAO_PRODUTO", {{"ID_RECEPCAO_PRODUTO", r.id}, {"CODIGO_EMPRESA", r.empresa},
                                                {"ID_ENTIDADE", r.entidade}, {"NUMERO_NOTA_ENTRADA", r.nota},
                                                {"SERIE", "1"}, {"TIPO_DOCUMENTO", "N"}});
    Nota(10);
    Nota(11, {{"ID_RECEPCAO_PRODUTO", 805}});
    Nota(12, {{"ID_RECEPCAO_PRODUTO", 806}});
    ListaTodas();
    const std::string recusa = "Recepção do Produto não informada no Sistema!";
    struct Caso {
        int recepcao;
        bool aceita;
    };
    Novo();
    q->FieldByName("CODIGO_FORNECEDOR")->SetAsInteger(10);
    for (const Caso& c : {Caso{801, true}, {802, false}, {803, false}, {804, false}, {805, false}}) {
        SCOPED_TRACE(c.recepcao);
        q->FieldByName("ID_RECEPCAO_PRODUTO")->SetAsInteger(c.recepcao);
        if (c.aceita) {
            d->DBEdit16Exit(d->DBEdit16);
            EXPECT_EQ(Numero(q->FieldByName("ID_RECEPCAO_PRODUTO")->Value()), c.recepcao);
        } else {
            robot.ExpectMessage(ui::mtWarning, recusa);
            EXPECT_THROW(d->DBEdit16Exit(d->DBEdit16), core::EAbort);
            EXPECT_TRUE(Nulo("ID_RECEPCAO_PRODUTO"));
        }
    }
    q->Cancel();
    Abre(11);
    d->DBEdit16Exit(d->DBEdit16);  // its own reception
    EXPECT_EQ(Numero(q->FieldByName("ID_RECEPCAO_PRODUTO")->Value()), 805);
    q->FieldByName("ID_RECEPCAO_PRODUTO")->SetAsInteger(806);
    robot.ExpectMessage(ui::mtWarning, recusa);
    EXPECT_THROW(d->DBEdit16Exit(d->DBEdit16), core::EAbort);
    q->FieldByName("ID_RECEPCAO_PRODUTO")->SetAsInteger(801);
    d->DBEdit16Exit(d->DBEdit16);
    EXPECT_EQ(Numero(q->FieldByName("ID_RECEPCAO_PRODUTO")->Value()), 801);
}
