#pragma once
// The rows the purchase-invoice tests start from, on 13/03/2024 10:00, session company 1:
// companies 1 (MS) and 2; states SP (35) and MS (50); suppliers 10 (FRIGOSUL, active entity
// of code 10, SP), 11 (entity inactive), 12 (supplier inactive) and 13 ("D'AVILA = CIA
// LTDA"); models 01 (paper), 55 and 57 (electronic); categories 1 goods (model 01), 2 CT-e
// freight (model 57), 3 return, 4 restricted to named users, 5 inactive.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/Routines.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace compras_teste {

inline core::TDateTime Dia(int d, int m, int a = 2024) { return core::EncodeDate(a, m, d); }

class BaseCompras {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    std::string usuario;

    BaseCompras() {
        t.Database().Session().SetCompany(db::Value(1));
        robot.SetNow(Dia(13, 3) + core::EncodeTime(10, 0, 0));
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO KORVA LTDA"},
                                       {"CGC", "12045078000101"}, {"UF", "MS"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS LTDA"},
                                       {"CGC", "98765432000198"}, {"UF", "SP"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA.CONFIG_KORVA", {{"CODIGO_PAIS_EMPRESA", 1058}, {"CALCULO_FATURAMENTO", 1}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_NFE", 1}, {"IDENTIFICACAO_AMBIENTE_NFE", 2}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "SP"}, {"NOME", "SAO PAULO"}, {"CODIGO_ORGAO_SEFAZ", 35}});
        t.Insert("KORVA_MAT.ESTADO", {{"UF", "MS"}, {"NOME", "MATO GROSSO DO SUL"}, {"CODIGO_ORGAO_SEFAZ", 50}});
        Fornecedor(10, 100, "FRIGOSUL FORNECEDORA LTDA", "11222333000181", 1, "A");
        Fornecedor(11, 101, "CURTUME PARADO LTDA", "02345678000131", 0, "A");
        Fornecedor(12, 102, "SEBO ENCERRADO LTDA", "44556677000186", 1, "I");
        Fornecedor(13, 103, "D'AVILA = CIA LTDA", "77889900000166", 1, "A");
        for (auto [id, codigo, eletronico] : {std::tuple{1, "01", 0}, {55, "55", 1}, {57, "57", 1}})
            t.Insert("KORVA_FIS.MODELO_DOCUMENTO_EFD", {{"ID_MODELO_DOCUMENTO_EFD", id}, {"CODIGO", codigo},
                                                        {"DESCRICAO", std::string("MODELO ") + codigo},
                                                        {"ELETRONICO", eletronico}});
        Categoria(1, "COMPRA DE MERCADORIAS", {{"ID_MODELO_DOCUMENTO_EFD", 1}});
        Categoria(2, "FRETE CT-E", {{"ID_MODELO_DOCUMENTO_EFD", 57}, {"EH_FRETE", 1}});
        Categoria(3, "DEVOLUCAO DE CLIENTE", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"DEVOLUCAO", 1}});
        Categoria(4, "COMPRA RESTRITA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
        Categoria(5, "CATEGORIA DESATIVADA", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"ATIVA", 0}});
    }

    void Fornecedor(int codigo, int entidade, const std::string& nome, const std::string& cnpj, int ativa,
                    const std::string& situacao) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", entidade}, {"CODIGO_ENTIDADE", codigo}, {"NOME", nome},
                                        {"CPF_CNPJ", cnpj}, {"ATIVA", ativa}, {"UF", "SP"}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", codigo}, {"ID_ENTIDADE", entidade},
                                          {"RAZAO_SOCIAL", nome}, {"CGC", cnpj}, {"SITUACAO", situacao}});
    }

    void Categoria(int numero, const std::string& descricao, const testing_db::Row& extra) {
        testing_db::Row r{{"NUMERO_CATEGORIA", numero}, {"DESCRICAO", descricao}, {"ATIVA", 1}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", r);
    }

    // A stored invoice of company 1, supplier 10, category 1, open, numbered 5000 + its key,
    // series 1, issued on 09/03/2024 and entered on 10/03/2024, of 100.00.
    void Nota(int chave, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"SEQUENCIAL_NOTA_ENTRADA", chave},   {"CODIGO_EMPRESA", 1},
                          {"CODIGO_FORNECEDOR", 10},            {"SEQUENCIAL_CATEGORIA_ENTRADA", 1},
                          {"NOTA_ENTRADA", chave + 5000},       {"SERIE", "1"},
                          {"ESPECIE", "NF"},                    {"ORIGEM", "M"},
                          {"SITUACAO", "A"},                    {"DATA_EMISSAO", Dia(9, 3)},
                          {"DATA_ENTRADA", Dia(10, 3)},         {"VALOR_TOTAL", 100.0}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.NOTA_ENTRADA", r);
    }

    static double Numero(const db::Value& v) {
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.IsFloat() ? v.Float() : -1;
    }
    double Contagem(const std::string& condicao = "1 = 1") {
        return Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE " + condicao));
    }

    db::Value Marca() { return t.Scalar("SELECT KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO FROM DUAL"); }

    // The list made and shown the way the transport window does it: created, FormShow called,
    // never displayed.
    TF_Nota_Entrada_Novo* Lista() {
        auto* l = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
        l->FormShow(l);
        return l;
    }

    static std::vector<int> Chaves(db::Query* q) {
        std::vector<int> chaves;
        for (q->First(); !q->Eof(); q->Next())
            chaves.push_back(static_cast<int>(q->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger()));
        std::sort(chaves.begin(), chaves.end());
        return chaves;
    }
};

}  // namespace compras_teste
