// Stand-ins of what closing a purchase invoice calls: its validation (the divergence rows),
// the reception divergences, the NF-e key's situation and the recipient's manifest, and the
// item lines in the remarks of its payable titles.
#include <string>
#include <vector>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Procedure;

// Where the item lines start in a title's remark: what comes before is the clerk's.
constexpr const char* kMarcaItens = " [ITENS] ";

// The invoice's payable titles: through its due dates, or by their own invoice column when
// it has no due-date rows.
constexpr const char* kTitulosNota =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.OBSERVACAO FROM KORVA_FIN.TITULO_PAGAR T "
    "WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT V.SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.VENCIMENTOS_NOTA V "
    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N) "
    "OR (T.SEQUENCIAL_NOTA_ENTRADA = :N AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA V2 "
    "WHERE V2.SEQUENCIAL_NOTA_ENTRADA = :N)) ORDER BY T.SEQUENCIAL_TITULO_PAGAR";

std::string SemItens(const std::string& observacao) {
    const size_t p = observacao.find(kMarcaItens);
    return p == std::string::npos ? observacao : observacao.substr(0, p);
}

// Every title's remark rewritten: the clerk's part, then the lines (none: the mark goes too).
void ReescreveObservacoes(db::RoutineCall& c, const std::string& linhas) {
    std::vector<std::pair<db::Value, std::string>> titulos;
    db::Binds n = builders::Chave("N", c.Arg(0));
    db::ExecResult r = c.engine.Execute(kTitulosNota, n);
    while (r.rows && r.rows->Next())
        titulos.emplace_back(r.rows->Get(0), r.rows->Get(1).IsText() ? r.rows->Get(1).Text() : "");
    for (const auto& [chave, observacao] : titulos) {
        std::string nova = SemItens(observacao);
        if (!linhas.empty()) nova += kMarcaItens + linhas;
        if (nova.size() > 1024) nova.resize(1024);
        db::Binds b{{"O", FT::String, db::ParamDir::In, nova.empty() ? db::Value() : db::Value(nova)},
                    {"T", FT::Integer, db::ParamDir::In, chave}};
        c.engine.Execute("UPDATE KORVA_FIN.TITULO_PAGAR SET OBSERVACAO = :O WHERE SEQUENCIAL_TITULO_PAGAR = :T", b);
    }
}

// One finding of the validation.
void Divergencia(db::RoutineCall& c, const db::Value& item, const char* tipo, const std::string& descricao,
                 const db::Value& a, const db::Value& b) {
    const db::Value id = builders::Scalar(c, "SELECT KORVA_MAT.SQ_NOTA_ENTRADA_DIVERGENCIA.NEXTVAL FROM DUAL", {});
    db::Binds binds{{"I", FT::Integer, db::ParamDir::In, id},
                    {"N", FT::Integer, db::ParamDir::In, c.Arg(0)},
                    {"IT", FT::Integer, db::ParamDir::In, item},
                    {"T", FT::String, db::ParamDir::In, db::Value(std::string(tipo))},
                    {"D", FT::String, db::ParamDir::In, db::Value(descricao)},
                    {"A", FT::Float, db::ParamDir::In, a},
                    {"B", FT::Float, db::ParamDir::In, b}};
    c.engine.Execute(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA (ID_NOTA_ENTRADA_DIVERGENCIA, SEQUENCIAL_NOTA_ENTRADA, "
        "SEQUENCIAL_ITEM_ENTRADA, TIPO, SITUACAO, DESCRICAO, VALOR_A, VALOR_B, DATA) "
        "VALUES (:I, :N, :IT, :T, 'P', :D, :A, :B, SYSDATE)",
        binds);
}

std::string Texto(const db::Value& v) {
    if (v.IsText()) return v.Text();
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return core::FormatFloat("0.###", v.Float());
    return "";
}

std::string Dinheiro(const db::Value& v) { return core::FormatFloat("#,##0.00", builders::Number(v)); }

}  // namespace

void RegisterPkgFechamentoNotaEntrada(db::RoutineRegistry& registry) {
    // (invoice): its open findings made again; resolved ones and those an occurrence took up
    // stay. Mandatory ('O'): titles that do not add up to the invoice's total to the cent (when
    // it has titles), an item whose quantity passes what its delivered orders hold of the
    // material. Warnings ('A'): an item without CFOP or without ICMS situation.
    registry.Register(Procedure(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}}, [](db::RoutineCall& c) {
            db::Binds n = builders::Chave("N", c.Arg(0));
            c.engine.Execute(
                "DELETE FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND SITUACAO <> 'R' "
                "AND ID_NOTA_ENTRADA_DIVERGENCIA NOT IN (SELECT O.ID_NOTA_ENTRADA_DIVERGENCIA FROM "
                "KORVA_MAT.NOTA_ENTRADA_OCORR_ITEM O WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA IS NOT NULL)",
                n);
            {
                // The supplier's titles through the invoice's due dates (the part each row took),
                // else by their own invoice column; the taxes withheld apart are paid by titles of
                // their own, so they count with the supplier's.
                db::Value titulos = builders::Scalar(
                    c,
                    "SELECT SUM(NVL(V.VALOR_PAGO, T.VALOR)) FROM KORVA_MAT.VENCIMENTOS_NOTA V, KORVA_FIN.TITULO_PAGAR T "
                    "WHERE V.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR "
                    "AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                    n);
                if (titulos.IsNull())
                    titulos = builders::Scalar(c,
                                               "SELECT SUM(NVL(T.VALOR, 0)) FROM KORVA_FIN.TITULO_PAGAR T WHERE "
                                               "T.SEQUENCIAL_NOTA_ENTRADA = :N AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                                               n);
                if (!titulos.IsNull()) {
                    const db::Value total = builders::Scalar(
                        c, "SELECT NVL(VALOR_TOTAL, 0) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", n);
                    const double retido = builders::Number(builders::Scalar(
                        c,
                        "SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T, KORVA_FIS.TIPO_IMPOSTO I "
                        "WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N AND I.CODIGO_TIPO_IMPOSTO = T.TIPO_IMPOSTO AND "
                        "I.RETENCAO_FONTE = 1 AND ((I.GERA_TITULO_PAGAR = 1 AND I.CONSIDERA_VALOR_FINANCEIRO = 1) OR "
                        "I.GERA_TITULO_PAGAR = 0)",
                        n));
                    const double cobertos = core::RoundDecimal(builders::Number(titulos) + retido, 2);
                    if (core::RoundDecimal(builders::Number(total), 2) != cobertos)
                        Divergencia(c, db::Value(),
                                    "O", "Soma dos títulos a pagar (" + Dinheiro(db::Value(cobertos)) +
                                             ") difere do valor total da nota (" + Dinheiro(total) + ").",
                                    total, db::Value(cobertos));
                }
            }
            struct Achado {
                db::Value item, a, b;
                std::string descricao;
                const char* tipo;
            };
            std::vector<Achado> achados;
            {
                db::ExecResult r = c.engine.Execute(
                    "SELECT I.SEQUENCIAL_ITEM_ENTRADA, I.CODIGO_MATERIAL, NVL(I.QUANTIDADE, 0), "
                    "(SELECT SUM(NVL(C.QUANTIDADE, 0)) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE E, KORVA_MAT.ITEM_COMPRA C "
                    "WHERE E.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND C.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA "
                    "AND C.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA AND C.CODIGO_MATERIAL = I.CODIGO_MATERIAL), "
                    "I.CODIGO_NATUREZA_OPERACAO, I.CODIGO_SITUACAO_TRIBUTARIA "
                    "FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
                    n);
                while (r.rows && r.rows->Next()) {
                    const db::Value item = r.rows->Get(0), material = r.rows->Get(1), quantidade = r.rows->Get(2),
                                    pedida = r.rows->Get(3);
                    if (!pedida.IsNull() && builders::Number(quantidade) > builders::Number(pedida))
                        achados.push_back({item, quantidade, pedida,
                                           "Quantidade do material " + Texto(material) + " (" + Texto(quantidade) +
                                               ") maior que a da ordem de compra entregue (" + Texto(pedida) + ").",
                                           "O"});
                    if (r.rows->Get(4).IsNull())
                        achados.push_back({item, {}, {}, "Item do material " + Texto(material) + " sem CFOP.", "A"});
                    if (r.rows->Get(5).IsNull() || Texto(r.rows->Get(5)).empty())
                        achados.push_back(
                            {item, {}, {}, "Item do material " + Texto(material) + " sem situação tributária (CST).", "A"});
                }
            }
            for (const Achado& a : achados) Divergencia(c, a.item, a.tipo, a.descricao, a.a, a.b);
        }));

    // (invoice): the physical reception's differences of its items, by item: what was invoiced,
    // what was counted, and the difference left to adjust by hand (1 or more is a divergence).
    registry.Register(builders::QueryTableFunction(
        "KORVA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        {{"SEQUENCIAL_ITEM_ENTRADA", FT::Integer},
         {"QUANTIDADE", FT::Float},
         {"QUANTIDADE_CONFERIDA", FT::Float},
         {"DIFERENCA_AJUSTE_MANUAL", FT::Float}},
        "SELECT I.SEQUENCIAL_ITEM_ENTRADA, NVL(I.QUANTIDADE, 0) QUANTIDADE, NVL(I.QUANTIDADE_CONFERIDA, 0) "
        "QUANTIDADE_CONFERIDA, ABS(NVL(I.QUANTIDADE, 0) - NVL(I.QUANTIDADE_CONFERIDA, 0)) DIFERENCA_AJUSTE_MANUAL "
        "FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA "
        "AND I.QUANTIDADE_CONFERIDA IS NOT NULL"));

    // (company, kind, key): the key's situation at the tax authority as the distribution last
    // reported it: "AUTORIZADA" when it holds no row or an authorised one ('1'), else
    // "<code>|<situation>" ("101|CANCELADA" for '3', "110|DENEGADA" for '2').
    registry.Register(builders::Function(
        "KORVA_FIS.PKG_MDE.FN_SITUACAO_CHAVE", FT::String,
        {{"PN_COD_EMPRESA", FT::String}, {"PV_TIPO_CONSULTA", FT::String}, {"PV_CHAVE", FT::String}},
        [](db::RoutineCall& c) {
            db::Binds b{{"C", FT::String, db::ParamDir::In, c.Arg(2)}};
            const db::Value s = builders::Scalar(
                c,
                "SELECT NVL(M.SITUACAO_NFE, M.SITUACAO) FROM KORVA_FIS.MDE_CONSULTARETORNO M WHERE M.CHAVE = :C "
                "ORDER BY M.ID_MDE_CONSULTARETORNO DESC",
                b);
            const std::string situacao = s.IsText() ? s.Text() : "";
            if (situacao == "3") c.result = db::Value(std::string("101|CANCELADA"));
            else if (situacao == "2") c.result = db::Value(std::string("110|DENEGADA"));
            else c.result = db::Value(std::string("100|AUTORIZADA"));
        }));

    // (invoice): its items, one "material x quantity" each, after the clerk's remark of every
    // payable title of the invoice; written again on each closing.
    registry.Register(Procedure(
        "KORVA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO", {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        [](db::RoutineCall& c) {
            std::string linhas;
            db::Binds n = builders::Chave("N", c.Arg(0));
            db::ExecResult r = c.engine.Execute(
                "SELECT I.CODIGO_MATERIAL, M.NOME, NVL(I.QUANTIDADE, 0) FROM KORVA_MAT.ITEM_ENTRADA I "
                "LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL "
                "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY I.SEQUENCIAL_ITEM_ENTRADA",
                n);
            while (r.rows && r.rows->Next()) {
                if (!linhas.empty()) linhas += "; ";
                linhas += Texto(r.rows->Get(0)) + " " + Texto(r.rows->Get(1)) + " x " + Texto(r.rows->Get(2));
            }
            ReescreveObservacoes(c, linhas);
        }));
    // (invoice): the item lines taken out of its titles' remarks again.
    registry.Register(Procedure("KORVA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO",
                                {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
                                [](db::RoutineCall& c) { ReescreveObservacoes(c, ""); }));

    // (invoice): how its related purchase invoices decide its accounts: 1 when one of them has
    // cost-distribution rows (the accounts follow theirs), 2 when it has related purchase
    // invoices and none of them is distributed (the items' stock-expense account), 0 without
    // related purchase invoices.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", FT::Integer, {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}},
        "SELECT CASE WHEN EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D "
        "JOIN KORVA_MAT.NOTA_ENTRADA_CUSTO C ON C.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA "
        "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA) THEN 1 "
        "WHEN EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D "
        "WHERE D.SEQUENCIAL_NOTA_ENTRADA = :P_SEQUENCIAL_NOTA_ENTRADA AND D.NOTA_ENTRADA_RELACIONADA IS NOT NULL) THEN 2 "
        "ELSE 0 END FROM DUAL"));
}

}  // namespace database
