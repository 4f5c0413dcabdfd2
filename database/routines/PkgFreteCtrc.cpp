// Stand-ins of the freight-bill package KORVA_PEC.PKG_FRETE_CTRC (the bills of invoiced
// notes, their purchase note and titles, cancellation and undo) and of the next CT-e number
// KORVA_MAT.GERAR_NUMERO_CTE. Each procedure leaves the bill and what it made as they were
// when it refuses; the caller's block commits.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Decimal.h"

namespace database {

using FT = db::FieldType;
using builders::Chave;
using builders::Inteiro;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

// The SQL below names its placeholders, and these small helpers pair each name with a value and a
// fixed database type, so the type sent does not depend on how the value happened to be read.
db::Bind Num(const char* nome, const db::Value& v) { return {nome, FT::Float, db::ParamDir::In, v}; }
// A key bound whole: a key read as a double or written as text keeps its digits as a number.
db::Bind Key(const char* nome, const db::Value& v) {
    // A null goes through as null without being converted, which lets optional keys such as
    // NATUREZA or PRECO reach the statement as NULL.
    return {nome, FT::Integer, db::ParamDir::In, v.IsNull() ? v : db::Value(builders::Inteiro(v))};
}
db::Bind Txt(const char* nome, const db::Value& v) { return {nome, FT::String, db::ParamDir::In, v}; }
db::Bind Data(const char* nome, const db::Value& v) { return {nome, FT::DateTime, db::ParamDir::In, v}; }

// The result is handed back because GerarFrete reads rows from it; the inserts ignore it.
db::ExecResult Run(db::RoutineCall& c, const std::string& sql, db::Binds b) { return c.engine.Execute(sql, b); }

// The next bill number of a company, the way the editor proposes it: the CT-e function in
// production with CT-e, else the highest number plus one over the company's bills
// (CONTROLA_CTRC_EMPRESA 1) or over the bills of every company that counts together.
const char* const kProximoNumero =
    "SELECT CASE WHEN NVL(P.UTILIZA_CTE,0) = 1 AND NVL(P.IDENTIFICACAO_AMBIENTE_CTE,0) = 1 "
    "THEN KORVA_MAT.GERAR_NUMERO_CTE(P.CODIGO_EMPRESA) "
    "WHEN NVL(P.CONTROLA_CTRC_EMPRESA,0) = 1 THEN (SELECT NVL(MAX(F.NUMERO_CTRC),0) + 1 FROM KORVA_PEC.FRETE_CTRC F "
    "WHERE F.CODIGO_EMPRESA = P.CODIGO_EMPRESA) "
    "ELSE (SELECT NVL(MAX(F.NUMERO_CTRC),0) + 1 FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.PARAMETROS PE "
    "WHERE PE.CODIGO_EMPRESA = F.CODIGO_EMPRESA AND NVL(PE.CONTROLA_CTRC_EMPRESA,0) = 0) END "
    "FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E";

// The CT-e test here is the same one kProximoNumero uses, so a bill's number and series come from
// the same case. Change both together. Outside CT-e the series comes from the category of outgoing
// freight, with 'U' when there is none.
const char* const kSerie =
    "SELECT CASE WHEN NVL(P.UTILIZA_CTE,0) = 1 AND NVL(P.IDENTIFICACAO_AMBIENTE_CTE,0) = 1 THEN P.SERIE_CTE "
    "ELSE NVL((SELECT C.SERIE_CATEGORIA FROM KORVA_VEN.CATEGORIA_PEDIDO C "
    "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA), 'U') END "
    "FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :E";

// What one bill is made from: company, customer, its invoices and their summed weight. The list
// must hold at least one invoice, because the bill's own invoice columns are filled from the
// first.
struct Grupo {
    std::int64_t empresa = 0, cliente = 0;
    std::vector<std::int64_t> notas;
    double peso = 0;
};

// One bill per invoice under key 1 (its SEQUENCIAL_NOTA_SAIDA is the invoice the list of
// invoiced notes looks for), with the load list's vehicle; the weight to charge is shared out
// by each invoice's weight, evenly when none weighs anything.
void GerarFrete(db::RoutineCall& c) {
    // Arguments are read by position, in the order RegisterPkgFreteCtrc lists them for
    // GERAR_FRETE. Inserting a parameter in that list shifts each index after it here.
    const db::Value romaneio = c.Arg(0), remetente = c.Arg(1), precoFrete = c.Arg(2), natureza = c.Arg(3);
    const db::Value quemPaga = c.Arg(4), observacao = c.Arg(5), transportadora = c.Arg(6);
    const double considerarPeso = Number(c.Arg(7)), valorTonelada = Number(c.Arg(8));
    const int tipoFrete = static_cast<int>(Number(c.Arg(10)));
    if (Number(remetente) == 0) c.Raise(20001, "O remetente do frete não foi informado!");

    // The invoices, each once, with their weight (cancelled and returned ones weigh nothing).
    db::ExecResult notas = Run(c, 
        "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA, N.CODIGO_CLIENTE, N.SITUACAO, "
        "(SELECT NVL(SUM(I.PESO),0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
        "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND N.SITUACAO NOT IN ('C','R')), "
        "(SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC_NOTA FN, KORVA_PEC.FRETE_CTRC F "
        "WHERE FN.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND F.ID_FRETE_CTRC = FN.ID_FRETE_CTRC "
        "AND F.SITUACAO <> 'C') "
        "FROM KORVA_MAT.NOTA_SAIDA N "
        "WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) "
        "ORDER BY N.CODIGO_EMPRESA, N.CODIGO_CLIENTE, N.NOTA_SAIDA",
        {});
    // The invoices are all checked and gathered before the first bill is written, since each share
    // needs the total weight and a refusal should come before any insert. The query's order
    // (company, customer, invoice number) is also the order in which bills take their numbers.
    std::vector<Grupo> grupos;
    double pesoTotal = 0;
    while (notas.rows && notas.rows->Next()) {
        const std::string numero = Text(notas.rows->Get(1));
        const std::string situacao = Text(notas.rows->Get(4));
        // Only 'C' is refused. An invoice in situation 'R' goes on with weight 0: next to invoices
        // that do weigh something its share is 0 and its total is just the toll.
        if (situacao == "C") c.Raise(20001, "A nota fiscal " + numero + " está cancelada!");
        // The count leaves cancelled bills out, so an invoice whose earlier bills were all
        // cancelled can be billed again, while one live bill is enough to refuse the whole
        // selection.
        if (Number(notas.rows->Get(6)) > 0) c.Raise(20001, "A nota fiscal " + numero + " já possui CTRC!");
        const std::int64_t empresa = Inteiro(notas.rows->Get(2)), cliente = Inteiro(notas.rows->Get(3));
        // A new group is opened for each row, even when company and customer repeat; this is what
        // gives one bill per invoice.
        grupos.push_back({empresa, cliente, {}, 0});
        grupos.back().notas.push_back(Inteiro(notas.rows->Get(0)));
        grupos.back().peso += Number(notas.rows->Get(5));
        pesoTotal += Number(notas.rows->Get(5));
    }
    // Besides telling the user, this keeps the even split below from dividing by a group count of
    // zero.
    if (grupos.empty()) c.Raise(20001, "Nenhuma nota fiscal selecionada para o frete!");

    // The toll is read once from the price and later added whole to each bill; unlike the weight,
    // it is not shared out. Without a price it is 0 and no query runs.
    const db::Value pedagio =
        Number(precoFrete) == 0
            ? db::Value(0.0)
            : Scalar(c, "SELECT NVL(VALOR_PEDAGIO,0) FROM KORVA_PEC.PRECO_FRETE WHERE ID_PRECO_FRETE = :P",
                     Chave("P", precoFrete));
    // The time of day is cut off, so emission, return and inclusion dates hold the plain day.
    const db::Value hoje = db::Value(core::TruncDecimal(c.session.SysDate(), 0));
    for (const Grupo& g : grupos) {
        // Example: invoices weighing 6000 and 2000, a weight to charge of 10000, 50 per thousand
        // and a toll of 12.50. The shares are 0.75 and 0.25, the charged weights 7500 and 2500,
        // the subtotals 375.00 and 125.00, the totals 387.50 and 137.50. If both weighed 0, each
        // would get one half: 5000 and 250.00.
        const double parte = pesoTotal > 0 ? g.peso / pesoTotal : 1.0 / static_cast<double>(grupos.size());
        // Each share is rounded to three decimals on its own, and this rounded weight, not the
        // exact one, is both stored and priced.
        const double pesoFrete = core::RoundDecimal(considerarPeso * parte, 3);
        // The division by 1000 turns the weight into the unit the price is given in. The two
        // roundings are not the same as one to cents: 10.0046 first becomes 10.005, so the second
        // rounding sees a half that a direct one would not. Merging them can change the last cent.
        const double subtotal = core::RoundDecimal(core::RoundDecimal(pesoFrete / 1000 * valorTonelada, 3), 2);
        const double total = core::RoundDecimal(subtotal + Number(pedagio), 2);
        // The key is drawn before the insert because the bill, the check that it was written and
        // its invoice rows all need it.
        const db::Value id = Scalar(c, "SELECT KORVA_PEC.SQ_FRETE_CTRC.NEXTVAL FROM DUAL", {});
        const db::Value empresa(static_cast<double>(g.empresa));
        // This must stay inside the loop. The query takes the highest number so far, and the bill
        // inserted in the previous turn already counts: if a company's highest is 120, its two
        // bills here get 121 and then 122. Asked once before the loop, both would get 121.
        db::Value numero = Scalar(c, kProximoNumero, Chave("E", empresa));
        // The query reads from PARAMETROS, so a company without a row there yields no number at
        // all; its bill then gets number 1.
        if (numero.IsNull()) numero = db::Value(1.0);
        // In the CT-e case GERAR_NUMERO_CTE counts only bills whose series equals the company's
        // CT-e series. The bill has to be stored with the series found here, or the next call
        // would not count it and would propose the same number again.
        db::Value serie = Scalar(c, kSerie, Chave("E", empresa));
        if (serie.IsNull()) serie = db::Value(std::string("U"));
        // Invoice numbers joined by commas for NOTAS_MANIFESTO: 4501 and 4502 would give
        // "4501,4502", and a single invoice gives just its number, with no comma.
        std::string lista;
        for (std::int64_t n : g.notas) {
            const db::Value numeroNota = Scalar(
                c, "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                Chave("N", db::Value(n)));
            lista += (lista.empty() ? "" : ",") + Text(numeroNota);
        }
        // Names here must match the placeholders of the insert, some of which appear more than
        // once (HOJE, TOTAL). A cargo nature or price of 0 means none was chosen and is stored as
        // NULL rather than as a key 0. PRIMEIRA picks the invoice whose number, series, date and
        // value are copied onto the bill.
        db::Binds b = {Key("ID", id),
                       Key("E", empresa),
                       Key("NUMERO", numero),
                       Txt("SERIE", serie),
                       Data("HOJE", hoje),
                       Num("QUEMPAGA", quemPaga),
                       Num("TIPO", db::Value(static_cast<double>(tipoFrete))),
                       Txt("U", db::Value(c.session.User())),
                       Key("REMETENTE", remetente),
                       Key("ROMANEIO", romaneio),
                       Key("TRANSPORTADORA", db::Value(Number(transportadora))),
                       Key("NATUREZA", Number(natureza) == 0 ? db::Value() : natureza),
                       Key("PRECO", Number(precoFrete) == 0 ? db::Value() : precoFrete),
                       Num("PESO_FRETE", db::Value(pesoFrete)),
                       Num("PESO_FATURA", db::Value(g.peso)),
                       Num("SUBTOTAL", db::Value(subtotal)),
                       Num("PEDAGIO", pedagio),
                       Num("TOTAL", db::Value(total)),
                       Txt("OBS", observacao),
                       Txt("LISTA", db::Value(lista)),
                       Key("PRIMEIRA", db::Value(g.notas.front()))};
        // The recipient is the customer's entity; the cities are the sender's and the
        // recipient's towns in the city register; the CFOP is the company's freight CFOP
        // within the state or across states.
        Run(c, 
            "INSERT INTO KORVA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE, DATA_EMISSAO, "
            "DATA_RETORNO, QUEMPAGA, TIPO_PRECO, TIPO_VIAGEM, TIPO_SERVICO, TIPO_FRETE, TIPO_CONHECIMENTO, "
            "SITUACAO, SITUACAO_CTE, LIBERADO, ALTERADO, DATA_INCLUSAO, USUARIO_INCLUSAO, ID_ENTIDADE_REMETENTE, "
            "PROPRIEDADE_RURAL_REMETENTE, ID_ENTIDADE_DESTINATARIO, ENDERECO_DESTINATARIO, CIDADE_DESTINATARIO, "
            "UF_DESTINATARIO, PROPRIEDADE_RURAL_DESTINATARIO, ID_CIDADE_COLETA, ID_CIDADE_ENTREGA, CODIGO_VEICULO, "
            "PLACA, UF_PLACA, PLACA_CARRETA, TRANSPORTADORA, CODIGO_MOTORISTA, ID_NATUREZA_CARGA, QTDE_VOLUMES, "
            "ESPECIE, PESO_FATURA, TOTAL_FATURA, UNIDADE_MEDIDA, SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA_TRANSPORTADA, "
            "SERIE_NF_TRANSPORTADA, EMISSAO_NF_TRANSPORTADA, TOTAL_NF_TRANSPORTADA, MODELO_NF_TRANSPORTADA, "
            "NOTA_PROPRIA, NOTAS_MANIFESTO, CODIGO_NATUREZA_OPERACAO, CODIGO_FRETE, ID_PRECO_FRETE, PESO_FRETE, "
            "VALOR_SUBTOTAL, VALOR_SEC_CAT, VALOR_DESPESAS, VALOR_PEDAGIO, VALOR_OUTROS, BASE_CALCULO, ALIQUOTA, "
            "VALOR_ICMS, VALOR_TOTAL, OBSERVACAO) "
            "SELECT :ID, :E, :NUMERO, :SERIE, :HOJE, :HOJE, :QUEMPAGA, :TIPO, 'I', 0, 'P', 'N', 'P', 'D', 0, 0, "
            ":HOJE, :U, R.ID_ENTIDADE, 0, D.ID_ENTIDADE, "
            "SUBSTR(TRIM(D.ENDERECO || ' ' || D.NUMERO), 1, 120), D.CIDADE, D.UF, 0, "
            "(SELECT MIN(CI.CODIGO_CIDADE) FROM KORVA_FIN.CIDADE CI WHERE UPPER(CI.NOME) = UPPER(R.CIDADE) "
            "AND CI.UF = R.UF), "
            "(SELECT MIN(CI.CODIGO_CIDADE) FROM KORVA_FIN.CIDADE CI WHERE UPPER(CI.NOME) = UPPER(D.CIDADE) "
            "AND CI.UF = D.UF), "
            "RO.CODIGO_VEICULO, RO.PLACA_VEICULO, RO.UF_PLACA, RO.PLACA_CARRETA, :TRANSPORTADORA, "
            "RO.CODIGO_MOTORISTA, :NATUREZA, "
            "NVL(NS.QUANTIDADE_VOLUMES,0), NS.ESPECIE_VOLUMES, :PESO_FATURA, NVL(NS.VALOR_TOTAL,0), "
            "1, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA, NS.SERIE, NS.DATA_EMISSAO, NS.VALOR_TOTAL, '55', 1, :LISTA, "
            "CASE WHEN R.UF = D.UF THEN P.CFOP_FRETE_DE ELSE P.CFOP_FRETE_FE END, 0, :PRECO, :PESO_FRETE, "
            ":SUBTOTAL, 0, 0, :PEDAGIO, 0, :TOTAL, 0, 0, :TOTAL, UPPER(:OBS) "
            "FROM KORVA_MAT.NOTA_SAIDA NS "
            "JOIN KORVA_VEN.ENTIDADE R ON R.ID_ENTIDADE = :REMETENTE "
            "JOIN KORVA_VEN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE "
            "JOIN KORVA_VEN.ENTIDADE D ON D.ID_ENTIDADE = CL.ID_ENTIDADE "
            "LEFT JOIN KORVA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = :ROMANEIO "
            "LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = NS.CODIGO_EMPRESA "
            "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :PRIMEIRA",
            b);
        // An INSERT fed by a SELECT that finds nothing raises no error; it just writes no row.
        // That happens when the sender's entity, the customer or the customer's entity is missing,
        // as those are inner joins, so the bill is looked up again before its invoice rows are
        // added. A missing load list or parameter row only leaves its columns empty, through the
        // left joins.
        if (Number(Scalar(c, "SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID", Chave("ID", id))) ==
            0)
            c.Raise(20001, "O remetente ou o cliente da nota fiscal não possui entidade cadastrada!");
        // These rows tie the invoices to the bill, and they are what the first query counts to
        // find that an invoice already has one. Without them a second run would bill the same
        // invoices again.
        for (std::int64_t n : g.notas)
            Run(c, 
                "INSERT INTO KORVA_PEC.FRETE_CTRC_NOTA (ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, "
                "NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, VALOR_PRODUTOS, "
                "VALOR_TOTAL_NF) "
                "SELECT KORVA_PEC.SQ_FRETE_CTRC_NOTA.NEXTVAL, :ID, '55', 1, N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, "
                "N.SERIE, N.DATA_EMISSAO, N.TOTAL_PRODUTOS, N.VALOR_TOTAL FROM KORVA_MAT.NOTA_SAIDA N "
                "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
                {Key("ID", id), Key("N", db::Value(n))});
    }
}

// What GERA_NOTA made for a bill, removed; a title already received or paid (in part or
// whole, by a payment or a direct write-off) refuses, and the bill keeps it: its payment
// would point at nothing, and the bill printed again would pay the freight twice.
void Desfaz(db::RoutineCall& c, const db::Value& id) {
    // Both titles are checked before anything is deleted, so a refusal leaves the purchase note
    // and both titles in place. A bill with nothing generated has empty links; they match no row,
    // every step does nothing, and the call succeeds.
    const db::Binds b = Chave("ID", id);
    // Either an amount received or a write-off date is enough to refuse, so a title closed without
    // any amount is also kept.
    if (Number(Scalar(c,
                      "SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_PEC.FRETE_CTRC F "
                      "WHERE F.ID_FRETE_CTRC = :ID AND T.SEQUENCIAL_TITULO_RECEBER = F.SEQUENCIAL_TITULO_RECEBER "
                      "AND (NVL(T.VALOR_RECEBIDO,0) <> 0 OR T.DATA_BAIXA IS NOT NULL)",
                      b)) > 0)
        c.Raise(20001, "O título a receber do frete já foi recebido!");
    // MIN makes the query return one row in any case: null when the payable is untouched,
    // otherwise the title number for the message. Payments are looked for in the title's own
    // columns and in both payment tables, PAGAMENTO_TITULO and PAGAMENTO_FATURA.
    const db::Value pago = Scalar(c,
                                  "SELECT MIN(T.NUMERO_TITULO) FROM KORVA_FIN.TITULO_PAGAR T, KORVA_PEC.FRETE_CTRC F "
                                  "WHERE F.ID_FRETE_CTRC = :ID AND T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR "
                                  "AND (NVL(T.VALOR_PAGO,0) <> 0 OR T.DATA_BAIXA IS NOT NULL "
                                  "OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_TITULO P "
                                  "WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) "
                                  "OR EXISTS (SELECT 1 FROM KORVA_FIN.PAGAMENTO_FATURA P "
                                  "WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR))",
                                  b);
    if (!pago.IsNull())
        c.Raise(20001, "O título a pagar " + Text(pago) + " do frete já foi pago! Estorne o pagamento antes.");
    // The deletes find their rows through the link columns of the bill, so they must run before
    // the update that empties those columns; after it the subqueries would give NULL and nothing
    // would be deleted.
    builders::Exec(c,
                   "DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = "
                   "(SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)",
                   b);
    builders::Exec(c,
                   "DELETE FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = "
                   "(SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)",
                   b);
    // The purchase note goes after the payable title, because the title holds the note's key in
    // SEQUENCIAL_NOTA_ENTRADA.
    builders::Exec(c,
                   "DELETE FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
                   "(SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID)",
                   b);
    // With the links emptied, the bill is back to having no note or titles, and GeraNota can fill
    // them again.
    builders::Exec(c,
                   "UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = NULL, SEQUENCIAL_TITULO_PAGAR = NULL, "
                   "SEQUENCIAL_TITULO_RECEBER = NULL WHERE ID_FRETE_CTRC = :ID",
                   b);
}

// Stops the calling procedure when the bill does not exist, and otherwise returns its situation. A
// null result is taken as "no such bill", which relies on SITUACAO being filled; GerarFrete writes
// 'P' there.
db::Value ExigeFrete(db::RoutineCall& c, const db::Value& id) {
    const db::Value situacao =
        Scalar(c, "SELECT SITUACAO FROM KORVA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = :ID", Chave("ID", id));
    if (situacao.IsNull()) c.Raise(20001, "CTRC " + Text(id) + " não encontrado!");
    return situacao;
}

// True only for a written zero. Null is not zero, and the text may hold nothing but zeros, points
// and spaces, so "0.00" passes while "A0" does not, whatever number the conversion makes of it.
bool Zero(const db::Value& v) { return !v.IsNull() && Number(v) == 0 && Text(v).find_first_not_of("0. ") == std::string::npos; }

// The payable side (its parameters not all 0): the purchase note of the freight from the
// company's freight supplier and, when the nature of cargo asks for it, its payable title.
// The receivable side (a collection kind other than 0): the payer's receivable title.
// A second call first undoes the first.
void GeraNota(db::RoutineCall& c) {
    // The existence check comes first, so a wrong key gives a clear message instead of an undo
    // that silently matches nothing. With both sides switched off, the call amounts to an undo.
    const db::Value id = c.Arg(0);
    ExigeFrete(c, id);
    Desfaz(c, id);
    // Read by position, as registered for GERA_NOTA. Note the order at the end: the receivable's
    // EMPENHO comes before the payable's.
    const db::Value objetoPagar = c.Arg(1), observacao = c.Arg(2), vencimentoPagar = c.Arg(3);
    const db::Value objetoReceber = c.Arg(4), especieReceber = c.Arg(5), vencimentoReceber = c.Arg(6);
    const db::Value observacaoReceber = c.Arg(7), empenhoReceber = c.Arg(8), empenhoPagar = c.Arg(9);
    // Both values must be an explicit 0 to skip the payable side. A null is not a zero: 0 and 0
    // make no purchase note, while null and 0 make one with CODIGO_OBJETO_CUSTO and CODIGO_EMPENHO
    // empty.
    const bool pagar = !(Zero(objetoPagar) && Zero(empenhoPagar));
    // The collection kind arrives as text, so null, zero and empty text each have to be ruled out;
    // any of them means no receivable title.
    const bool receber = !especieReceber.IsNull() && !Zero(especieReceber) && !Text(especieReceber).empty();
    const db::Value hoje = db::Value(core::TruncDecimal(c.session.SysDate(), 0));
    if (pagar) {
        const db::Value fornecedor = Scalar(c,
                                            "SELECT P.FORNECEDOR_TITULO_FRETE FROM KORVA_VEN.PARAMETROS P, "
                                            "KORVA_PEC.FRETE_CTRC F WHERE F.ID_FRETE_CTRC = :ID "
                                            "AND P.CODIGO_EMPRESA = F.CODIGO_EMPRESA",
                                            Chave("ID", id));
        // The freight supplier is set per company in PARAMETROS, and both the purchase note and
        // the payable title are made out to it.
        if (Number(fornecedor) == 0) c.Raise(20001, "Fornecedor Nota/Título não Configurado!");
        // The note's key is needed three times: in the note, in the bill's link and in the payable
        // title.
        const db::Value nota = Scalar(c, "SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL", {});
        // A zero for OBJETO or EMPENHO is stored as NULL, so no row points at a key 0. EMPENHO is
        // bound as text for the purchase note but as a whole number for the titles.
        const db::Binds b = {Key("ID", id),         Key("NOTA", nota),         Key("FORNECEDOR", fornecedor),
                             Data("HOJE", hoje),    Key("OBJETO", Zero(objetoPagar) ? db::Value() : objetoPagar),
                             Txt("EMPENHO", Zero(empenhoPagar) ? db::Value() : db::Value(Text(empenhoPagar))),
                             Txt("OBS", observacao)};
        Run(c, 
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
            "ESPECIE, DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, ID_ENTIDADE, VALOR_SERVICO, VALOR_TOTAL, "
            "SEQUENCIAL_TRANSPORTADORA, PLACA_VEICULO, UF_PLACA, PESO_BRUTO, SITUACAO, ORIGEM, CODIGO_OBJETO_CUSTO, "
            "CODIGO_EMPENHO, OBSERVACOES) "
            "SELECT :NOTA, F.CODIGO_EMPRESA, F.NUMERO_CTRC, P.SERIE_NOTA_FRETE, P.ESPECIE_NOTA_FRETE, F.DATA_EMISSAO, "
            ":HOJE, :FORNECEDOR, FO.ID_ENTIDADE, F.VALOR_TOTAL, F.VALOR_TOTAL, F.TRANSPORTADORA, F.PLACA, "
            "F.UF_PLACA, F.PESO_FRETE, 'G', 'F', :OBJETO, :EMPENHO, :OBS "
            "FROM KORVA_PEC.FRETE_CTRC F JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA "
            "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = :FORNECEDOR WHERE F.ID_FRETE_CTRC = :ID",
            b);
        // Desfaz finds the note only through this link. If it were not written, a later undo or
        // cancellation would leave the note behind.
        builders::Exec(c, "UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_NOTA_ENTRADA = :NOTA WHERE ID_FRETE_CTRC = :ID",
                       {Key("NOTA", nota), Key("ID", id)});
        // The title depends on the bill's nature of cargo: a flag of 1 creates it, any other value
        // stops at the purchase note.
        if (Number(Scalar(c,
                          "SELECT NVL(N.INCLUI_TITULO_PAGAR,0) FROM KORVA_PEC.NATUREZA_CARGA N, KORVA_PEC.FRETE_CTRC F "
                          "WHERE F.ID_FRETE_CTRC = :ID AND N.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA",
                          Chave("ID", id))) == 1) {
            // The title takes the bill's number as its own number and document, and the bill's
            // total as its value. The due date is cut to the day, and the original due date starts
            // out equal to it.
            const db::Value titulo = Scalar(c, "SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL", {});
            Run(c, 
                "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, VALOR, VALOR_DOCUMENTO, DATA_EMISSAO, DATA_VENCIMENTO, "
                "DATA_VENCIMENTO_ORIGINAL, SITUACAO, ORIGEM, DOCUMENTO, OBSERVACAO, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, CODIGO_FORNECEDOR) "
                "SELECT :T, TO_CHAR(F.NUMERO_CTRC), F.CODIGO_EMPRESA, F.CODIGO_EMPRESA, F.VALOR_TOTAL, F.VALOR_TOTAL, "
                ":HOJE, TRUNC(:VENC), TRUNC(:VENC), 'A', 'F', TO_CHAR(F.NUMERO_CTRC), :OBS, :NOTA, :OBJETO, "
                ":EMPENHO, :FORNECEDOR FROM KORVA_PEC.FRETE_CTRC F WHERE F.ID_FRETE_CTRC = :ID",
                {Key("T", titulo), Data("HOJE", hoje), Data("VENC", vencimentoPagar), Txt("OBS", observacao),
                 Key("NOTA", nota), Key("OBJETO", Zero(objetoPagar) ? db::Value() : objetoPagar),
                 Key("EMPENHO", Zero(empenhoPagar) ? db::Value() : db::Value(Number(empenhoPagar))),
                 Key("FORNECEDOR", fornecedor), Key("ID", id)});
            // As with the note, this link is what lets Desfaz check the title for payments and
            // remove it.
            builders::Exec(c,
                           "UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_PAGAR = :T WHERE ID_FRETE_CTRC = :ID",
                           {Key("T", titulo), Key("ID", id)});
        }
    }
    // Independent of the payable side: one call can make both, either one or neither.
    if (receber) {
        // Whoever pays: the sender for a paid freight, else the recipient.
        const db::Value cliente = Scalar(c,
                                         "SELECT MIN(CL.CODIGO_CLIENTE) FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.CLIENTE CL "
                                         "WHERE F.ID_FRETE_CTRC = :ID AND CL.ID_ENTIDADE = CASE WHEN F.QUEMPAGA = 0 "
                                         "THEN F.ID_ENTIDADE_REMETENTE ELSE F.ID_ENTIDADE_DESTINATARIO END",
                                         Chave("ID", id));
        // One entity may be registered as several customers, and MIN settles on the lowest code:
        // with 40 and 57, the title goes to 40. Null means the paying entity has no customer at
        // all, so there is nobody to charge.
        if (cliente.IsNull()) c.Raise(20001, "O tomador do frete não possui cliente cadastrado!");
        const db::Value titulo = Scalar(c, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL", {});
        Run(c, 
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, ID_ESPECIE_COBRANCA, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, "
            "DATA_VENCIMENTO_ORIGINAL, SITUACAO, CODIGO_CLIENTE, ORIGEM, OBSERVACAO, CODIGO_OBJETO_CUSTO, "
            "CODIGO_EMPENHO, SEQUENCIAL_TRANSPORTADORA) "
            "SELECT :T, TO_CHAR(F.NUMERO_CTRC), F.CODIGO_EMPRESA, F.CODIGO_EMPRESA, :ESPECIE, F.VALOR_TOTAL, :HOJE, "
            "TRUNC(:VENC), TRUNC(:VENC), 'A', :CLIENTE, 'F', :OBS, :OBJETO, :EMPENHO, F.TRANSPORTADORA "
            "FROM KORVA_PEC.FRETE_CTRC F WHERE F.ID_FRETE_CTRC = :ID",
            {Key("T", titulo), Key("ESPECIE", db::Value(Number(especieReceber))), Data("HOJE", hoje),
             Data("VENC", vencimentoReceber), Key("CLIENTE", cliente), Txt("OBS", observacaoReceber),
             Key("OBJETO", Zero(objetoReceber) || objetoReceber.IsNull() ? db::Value() : objetoReceber),
             Key("EMPENHO", Zero(empenhoReceber) ? db::Value() : db::Value(Number(empenhoReceber))), Key("ID", id)});
        // Written last, once the title exists; Desfaz later reads it to see whether the title was
        // received.
        builders::Exec(c, "UPDATE KORVA_PEC.FRETE_CTRC SET SEQUENCIAL_TITULO_RECEBER = :T WHERE ID_FRETE_CTRC = :ID",
                       {Key("T", titulo), Key("ID", id)});
    }
}

// A printed bill cancelled, with what GERA_NOTA made for it.
void CancelaFrete(db::RoutineCall& c) {
    const db::Value id = c.Arg(0);
    // The situation is needed as well as the existence check, because a second cancellation would
    // overwrite the user and date of the first.
    const std::string situacao = Text(ExigeFrete(c, id));
    if (situacao == "C") c.Raise(20001, "O CTRC já está cancelado!");
    // The undo comes before the change of situation: if a title was already paid or received it
    // refuses here, and the bill stays uncancelled.
    Desfaz(c, id);
    // The bill is marked, not deleted. From then on GerarFrete no longer counts it against its
    // invoices, but its number still counts in the search for the highest one, so that number is
    // not given out again. The cancellation date keeps the time of day.
    builders::Exec(c,
                   "UPDATE KORVA_PEC.FRETE_CTRC SET SITUACAO = 'C', USUARIO_CANCELAMENTO = :U, "
                   "DATA_CANCELAMENTO = :T WHERE ID_FRETE_CTRC = :ID",
                   {Txt("U", db::Value(c.session.User())), Data("T", db::Value(c.session.SysDate())), Key("ID", id)});
}

// Removes the purchase note and titles but leaves the bill and its situation as they are, unlike
// CancelaFrete, which runs the same undo and then marks the bill.
void DesfazerNota(db::RoutineCall& c) {
    const db::Value id = c.Arg(0);
    ExigeFrete(c, id);
    Desfaz(c, id);
}

}  // namespace

// Ties the database names to the functions above. The order of each parameter list is a contract
// with the c.Arg indexes in the function it registers. GERAR_NUMERO_CTE has to be registered too,
// because the SQL in kProximoNumero calls it by name.
void RegisterPkgFreteCtrc(db::RoutineRegistry& registry) {
    registry.Register(Procedure("KORVA_PEC.PKG_FRETE_CTRC.GERAR_FRETE",
                                {{"SEQUENCIAL_ROMANEIO", FT::Integer},
                                 {"ID_ENTIDADE_REMETENTE", FT::Integer},
                                 {"ID_PRECO_FRETE", FT::Integer},
                                 {"ID_NATUREZA_CARGA", FT::Integer},
                                 {"QUEM_PAGA", FT::Float},
                                 {"OBSERVACAO", FT::String},
                                 {"SEQUENCIAL_TRANSPORTADORA", FT::Integer},
                                 {"CONSIDERAR_PESO", FT::Float},
                                 {"VALOR_FRETE", FT::Float},
                                 {"PESO_NOTA", FT::Float},
                                 {"TIPO_FRETE", FT::Float}},
                                GerarFrete));
    // The collection kind and the receivable's EMPENHO are declared as text here, which is why
    // GeraNota turns them into numbers before binding them as keys.
    registry.Register(Procedure("KORVA_PEC.PKG_FRETE_CTRC.GERA_NOTA",
                                {{"ID_FRETE_CTRC", FT::Integer},
                                 {"OBJETO_CUSTO_PAGAR", FT::Integer},
                                 {"OBSERVACAO", FT::String},
                                 {"VENCIMENTO_PAGAR", FT::DateTime},
                                 {"OBJETO_CUSTO_RECEBER", FT::Integer},
                                 {"ESPECIE_COBRANCA_RECEBER", FT::String},
                                 {"VENCIMENTO_RECEBER", FT::DateTime},
                                 {"OBSERVACAO_RECEBER", FT::String},
                                 {"EMPENHO_RECEBER", FT::String},
                                 {"EMPENHO_PAGAR", FT::Integer}},
                                GeraNota));
    // Cancelling and undoing take only the bill's key; whatever has to be removed is found through
    // the links stored on the bill.
    registry.Register(Procedure("KORVA_PEC.PKG_FRETE_CTRC.CANCELA_FRETE", {{"ID_FRETE_CTRC", FT::Integer}}, CancelaFrete));
    registry.Register(Procedure("KORVA_PEC.PKG_FRETE_CTRC.DESFAZER_NOTA", {{"ID_FRETE_CTRC", FT::Integer}}, DesfazerNota));
    // The company's next CT-e number in its CT-e series.
    registry.Register(builders::QueryFunction(
        "KORVA_MAT.GERAR_NUMERO_CTE", FT::Float, {{"P_CODIGO_EMPRESA", FT::Integer}},
        "SELECT NVL(MAX(F.NUMERO_CTRC),0) + 1 FROM KORVA_PEC.FRETE_CTRC F, KORVA_VEN.PARAMETROS P "
        "WHERE P.CODIGO_EMPRESA = :P_CODIGO_EMPRESA AND F.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
        "AND F.SERIE = P.SERIE_CTE"));
}

}  // namespace database
