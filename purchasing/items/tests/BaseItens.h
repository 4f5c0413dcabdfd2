#pragma once
// The item tests' rows over the purchase fixture: units KG and CX, NCMs 77 (0201.30.00) and 78
// (1501.10.00), warehouses 5 (company 1) and 6 (company 2), CFOPs 1102 and 2102, ICMS situations
// 000, 010 (with ST) and 090, IPI 03 (not taxed) and PIS/COFINS 50 (taxed); materials 1001
// (boneless beef, KG, bought in CX of 20 kg, NCM 77, warehouse 5), 1002 (tallow, blocked, NCM 78) and 1003 (no warehouse anywhere); supplier 10
// as a manufacturer (nature 2) under framework 1; the automatic entry taxes from 01/03/2024,
// with rules of category 1 from SP to MS for NCM 77 and, for any NCM, IPI and PIS/COFINS ones
// (so material 1002 misses only its ICMS rule). Invoice 1 (5001, series 1) of 1,000.00 with a
// discount of 50.00 and expenses of 30.00 is open in the invoice form.
#include <string>

#include "platform/core/Exceptions.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace compras_teste {

class BaseItens : protected BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    db::Query* q = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;
    TF_Nota_Entrada_Detalhe_Item_Novo* f = nullptr;
    db::Query* itens = nullptr;

    BaseItens() {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET ESTOQUE = 1, CREDITA_ICMS = 1, CREDITA_IPI = 0");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET NATUREZA_ESTABELECIMENTO = 2, ENQUADRAMENTO = 1 WHERE CODIGO_FORNECEDOR = 10");
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "KG"}, {"DESCRICAO", "QUILOGRAMA"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "CX"}, {"DESCRICAO", "CAIXA"}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 77}, {"CODIGO_NCM", "0201.30.00"}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 78}, {"CODIGO_NCM", "1501.10.00"}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 5}, {"DESCRICAO", "ALMOXARIFADO CENTRAL"},
                                            {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.ALMOXARIFADO", {{"CODIGO_ALMOXARIFADO", 6}, {"DESCRICAO", "ALMOXARIFADO FILIAL"},
                                            {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 1102}, {"DESCRICAO", "COMPRA PARA COMERCIALIZACAO"},
                                                 {"OPERACAO", "E"}, {"TIPO_NATUREZA", "DE"}});
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 2102},
                                                 {"DESCRICAO", "COMPRA PARA COMERCIALIZACAO FORA DO ESTADO"},
                                                 {"OPERACAO", "E"}, {"TIPO_NATUREZA", "FE"}});
        // The PIS/COFINS credit base 1 and type 101 of both CFOPs, base 13 of 2102 only.
        t.Insert("KORVA_FIS.BASE_CREDITO_PIS_COFINS", {{"CODIGO_CREDITO", 1}, {"DESCRICAO", "AQUISICAO DE BENS PARA REVENDA"}});
        t.Insert("KORVA_FIS.BASE_CREDITO_PIS_COFINS", {{"CODIGO_CREDITO", 13}, {"DESCRICAO", "OUTRAS OPERACOES"}});
        t.Insert("KORVA_FIS.TIPO_CREDITO_PIS_COFINS", {{"CODIGO_CREDITO", 101}, {"DESCRICAO", "ALIQUOTA BASICA"}});
        for (auto [cfop, base] : {std::pair{1102, 1}, {2102, 1}, {2102, 13}})
            t.Insert("KORVA_FIS.BASE_CREDITO_CFOP", {{"CODIGO_NATUREZA_OPERACAO", cfop}, {"CODIGO_BASE_CREDITO", base}});
        for (int cfop : {1102, 2102})
            t.Insert("KORVA_FIS.TIPO_CREDITO_CFOP", {{"CODIGO_NATUREZA_OPERACAO", cfop}, {"CODIGO_TIPO_CREDITO", 101}});
        for (auto [cst, st] : {std::pair{"000", 0}, {"010", 1}, {"090", 0}})
            t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", cst}, {"DESCRICAO", cst},
                                                       {"CODIGO_TIPO_TRIBUTACAO", 1}, {"SUBSTITUICAO_TRIBUTARIA", st}});
        // The IPI and PIS/COFINS situations the rules below give.
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "03"}, {"DESCRICAO", "ENTRADA NAO TRIBUTADA"},
                                                       {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 2}});
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                 {{"CODIGO_SITUACAO_PIS_COFINS", 50}, {"DESCRICAO", "CREDITO VINCULADO A RECEITA TRIBUTADA"},
                  {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 1}, {"INCIDE_CUSTO_MEDIO", 1}});
        Material(1001, "CARNE BOVINA DESOSSADA", 77, 5, "D");
        Material(1002, "SEBO BOVINO INDUSTRIAL", 78, 5, "B");
        Material(1003, "EMBALAGEM PLASTICA", 77, 0, "D");
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1001}, {"UNIDADE_MEDIDA_CONVERSAO", "KG"}, {"FATOR", 1}});
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE", {{"CODIGO_MATERIAL", 1001}, {"UNIDADE_MEDIDA_CONVERSAO", "CX"}, {"FATOR", 20},
                                                 {"UNIDADE_COMPRA", 1}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_ICMS",
                 {{"ID_PARAMETRO_IMP_ENT_ICMS", 31}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"UF_ORIGEM", "SP"},
                  {"UF_DESTINO", "MS"}, {"NATUREZA_ESTABELECIMENTO", 2}, {"ID_CLASSIFICACAO_FISCAL", 77},
                  {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"ALIQUOTA", 12},
                  {"CREDITA_ICMS", 1}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_IPI", {{"ID_PARAMETRO_IMP_ENT_IPI", 41}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                                                     {"CODIGO_SITUACAO_TRIBUTARIA", "03"}, {"CREDITA_IPI", 0}});
        t.Insert("KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS",
                 {{"ID_PARAMETRO_IMP_ENT_PISCOFINS", 51}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                  {"CODIGO_SITUACAO_TRIBUTARIA", "50"}, {"ALIQUOTA_PIS", 1.65}, {"ALIQUOTA_COFINS", 7.6},
                  {"CREDITA_PIS", 1}, {"CREDITA_COFINS", 1}});
        Nota(1, {{"TOTAL_PRODUTOS", 1000.0}, {"DESCONTOS", 50.0}, {"DESPESAS_ACESSORIAS", 30.0}, {"VALOR_TOTAL", 980.0}});
        l = Lista();
        for (int i = 0; i < l->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::CheckBox*>(l->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
                c->SetChecked(true);
        l->btnLocalizaClick(l->btnLocaliza);
        q = l->Q_Nota_Entrada;
        d = l->Detalhe();
        f = d->F_Item;
        itens = d->Q_Item_Entrada;
    }
    ~BaseItens() {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        // A search the form opened made the shared dialog; it goes with the test.
        ui::FreeAndNil(F_PesquisaGlobal2);
    }

    void Material(int codigo, const std::string& nome, int ncm, int almoxarifado, const std::string& situacao) {
        testing_db::Row r{{"CODIGO_MATERIAL", codigo},    {"NOME", nome},           {"CODIGO_UNIDADE_MEDIDA", "KG"},
                          {"ID_CLASSIFICACAO_FISCAL", ncm}, {"SITUACAO", situacao}, {"TIPO_MATERIAL", "M"}};
        if (almoxarifado) {
            r.push_back({"CODIGO_ALMOXARIFADO", almoxarifado});
            t.Insert("KORVA_MAT.ESTOQUE", {{"CODIGO_MATERIAL", codigo}, {"CODIGO_ALMOXARIFADO", almoxarifado}, {"ATIVO", "1"}});
        }
        t.Insert("KORVA_MAT.MATERIAL", r);
    }

    // The stored invoice opened by "&Altera" and shown.
    void Abre(int chave) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)));
        q->Edit();
        d->HabilitaFornecedorOuCliente(0);
        d->FormShow(d);
    }

    // A new item of the open invoice as the item form starts it, shown.
    void NovoItem() {
        f->MainTable = itens;
        itens->Append();
        f->FormShow(f);
    }
    db::Field* Item(const char* campo) { return itens->FieldByName(campo); }
    double N(const char* campo) { return itens->FieldByName(campo)->AsFloat(); }
    void Poe(const char* campo, double v) { itens->FieldByName(campo)->SetAsFloat(v); }
    // The material typed and left.
    void Material(int codigo) {
        Poe("CODIGO_MATERIAL", codigo);
        f->DBEdit1Exit(f->DBEdit1);
    }
    // Item 70 of invoice 1 stored: 100 kg of material 1001 at 10.00 on CFOP 2102, CST 000, IPI 03,
    // PIS/COFINS 50, with the extra columns given.
    void ItemGuardado(const testing_db::Row& extra = {}) {
        testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", 70}, {"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_MATERIAL", 1001},
                          {"CODIGO_ALMOXARIFADO", 5}, {"QUANTIDADE_CONVERSAO", 100}, {"QUANTIDADE_UND", 100},
                          {"QUANTIDADE", 100}, {"VALOR_UNITARIO_ITEM", 10}, {"VALOR_MERCADORIA", 1000},
                          {"VALOR_TOTAL", 1000}, {"UNIDADE_ENTRADA", "KG"}, {"CODIGO_UNIDADE_MEDIDA", "KG"},
                          {"CODIGO_NATUREZA_OPERACAO", 2102}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"},
                          {"SITUACAO_TRIBUTARIA_IPI", "03"}, {"SITUACAO_TRIBUTARIA_PIS", "50"},
                          {"SITUACAO_TRIBUTARIA_COFINS", "50"}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.ITEM_ENTRADA", r);
    }
    // The stored item opened by "Modifica", `passo` run in the item form, which is then closed
    // without saving.
    void NoItem(const std::function<void()>& passo) {
        Abre(1);
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
            passo();
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*f->B_Sair);
        });
        d->b_modifica_itemClick(d->b_modifica_item);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    bool Aborta(const std::function<void()>& passo) {
        try {
            passo();
            return false;
        } catch (const core::EAbort&) {
            return true;
        }
    }
};

}  // namespace compras_teste
