// The taxes of an outgoing invoice (KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO, and the invoice
// run's own notes): each item's operation (CFOP), ICMS, IPI, PIS and COFINS from the
// product's tax data, its share of the note's freight and discounts, the note's tax rows
// in KORVA_FIS.TRIBUTACAO_SAIDA and its totals.
//
// Where the tax data lives: the ICMS situation (origin digit first), operation and rate
// are the product's ICMS group's for the note's category and the customer's region
// (KORVA_VEN.ITEM_GRUPO_ICMS), an item's own situation, operation or rate winning where it
// has one (the note window writes them); the IPI rate is the NCM's
// (KORVA_FIS.CLASSIFICACAO_FISCAL), due only for a company that pays IPI in an
// installation that recovers it (KORVA.CONFIG_KORVA.RECUPERA_IPI), never abroad; PIS and COFINS are the
// product's situation (KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS, '07' exempt without one)
// at the rates of the company's incidence.
//
// Amounts are whole cents in integers: an item's gross value is its quantity (three
// decimals) times its price (four) rounded half away from zero to the cent, its value net
// of its own discount is rounded the same way, each tax is rounded per item, and the
// note's rows and totals add those cents.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Decimal.h"

namespace database {

namespace {

using FT = db::FieldType;
using builders::Exec;
using builders::Inteiro;
using builders::Number;
using builders::Text;

db::Bind Num(const char* name, const db::Value& v) { return {name, FT::Float, db::ParamDir::In, v}; }
db::Bind Num(const char* name, double v) { return Num(name, db::Value(v)); }
// A key bound whole (note and line keys), its digits past 2^53 kept.
db::Bind Key(const char* name, std::int64_t v) { return {name, FT::Integer, db::ParamDir::In, db::Value(v)}; }
db::Bind Key(const char* name, const db::Value& v) {
    return {name, FT::Integer, db::ParamDir::In, v.IsNull() ? v : db::Value(builders::Inteiro(v))};
}
db::Bind Txt(const char* name, const std::string& v) {
    return {name, FT::String, db::ParamDir::In, v.empty() ? db::Value() : db::Value(v)};
}

std::vector<std::vector<db::Value>> Rows(db::RoutineCall& c, const char* sql, db::Binds binds) {
    std::vector<std::vector<db::Value>> out;
    db::ExecResult r = c.engine.Execute(sql, binds);
    if (!r.rows) return out;
    std::vector<db::Value> row;
    while (r.rows->TakeRow(row)) out.push_back(row);
    return out;
}

// num / den rounded half away from zero (den > 0).
std::int64_t Divide(__int128 num, __int128 den) {
    const __int128 a = num < 0 ? -num : num;
    const auto q = std::int64_t((2 * a + den) / (2 * den));
    return num < 0 ? -q : q;
}
std::int64_t Escala(double v, int casas) { return std::llround(core::RoundDecimal(v, casas) * std::pow(10.0, casas)); }
double Reais(std::int64_t centavos) { return double(centavos) / 100.0; }
db::Value ReaisOuNulo(std::int64_t centavos, bool tem) { return tem ? db::Value(Reais(centavos)) : db::Value(); }

// A tax of `base` cents at a rate with two decimals (in hundredths of a percent).
std::int64_t Imposto(std::int64_t base, std::int64_t aliquota) { return Divide(__int128(base) * aliquota, 10000); }

// What an item is taxed with and what it comes to.
struct ItemTributado {
    db::Value id;
    std::int64_t bruto = 0, liquido = 0;   // quantity × price; net of its own discount
    std::int64_t desconto = 0, frete = 0;  // its discount with its share of the note's, its freight
    std::string cst;                       // ICMS: origin digit and CST
    std::int64_t cfop = 0;
    bool tributaIcms = false, temIpi = false, tributaPisCofins = false;
    std::int64_t aliqIcms = 0, baseIcms = 0, icms = 0;
    std::int64_t aliqIpi = 0, baseIpi = 0, ipi = 0;
    int cstPisCofins = 7;
    std::int64_t aliqPis = 0, aliqCofins = 0, basePisCofins = 0, pis = 0, cofins = 0;
};

// The operation as the destination has it: the same state 5xxx, another state 6xxx,
// abroad 7xxx. Entry operations and codes of another shape stay as they are.
std::int64_t CfopDoDestino(std::int64_t cfop, const std::string& ufEmitente, const std::string& ufDestino) {
    if (cfop < 5000 || cfop > 7999) return cfop;
    const int digito = ufDestino == "EX"                                                      ? 7
                       : (ufDestino.empty() || ufEmitente.empty() || ufDestino == ufEmitente) ? 5
                                                                                              : 6;
    return digito * 1000 + cfop % 1000;
}

// The ICMS situations whose base and tax the note states.
bool IcmsTributado(const std::string& cst) {
    const std::string s = cst.size() >= 3 ? cst.substr(cst.size() - 2) : cst;
    for (const char* t : {"00", "10", "20", "51", "70", "90"})
        if (s == t) return true;
    return false;
}

// `total` shared in proportion to the items' net values, the last taking what the
// rounding left; without any value, all on the last.
std::vector<std::int64_t> Rateio(std::int64_t total, const std::vector<ItemTributado>& itens) {
    std::vector<std::int64_t> parte(itens.size(), 0);
    if (itens.empty() || total == 0) return parte;
    std::int64_t soma = 0;
    for (const auto& i : itens) soma += i.liquido;
    std::int64_t dado = 0;
    for (size_t k = 0; k + 1 < itens.size(); ++k) {
        parte[k] = soma > 0 ? Divide(__int128(total) * itens[k].liquido, soma) : 0;
        dado += parte[k];
    }
    parte.back() = total - dado;
    return parte;
}

const char* const kNota =
    "SELECT NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO), C.UF, E.UF, NVL(E.INCIDE_IPI, 0), "
    "NVL(E.INCIDENCIA_TRIB_PIS_COFINS, 1), (SELECT MAX(NVL(K.RECUPERA_IPI, 0)) FROM KORVA.CONFIG_KORVA K), "
    "NVL(P.VALOR_FRETE, 0), (SELECT NVL(SUM(D.VALOR), 0) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO D "
    "WHERE D.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) "
    "FROM KORVA_MAT.NOTA_SAIDA N LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
    "LEFT JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
    "LEFT JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
    "WHERE N.SEQUENCIAL_NOTA_SAIDA = :N";

// One row of the group per item: the lowest key among those of the product's group for the
// category and the customer's region.
const char* const kItens =
    "SELECT X.ID_ITEM_SAIDA_PRODUTO, X.Q, X.VALOR_UNITARIO, X.DESCONTO, X.CST, X.CFOP, X.ALIQUOTA_ICMS_NFE, "
    "IG.CODIGO_SITUACAO_TRIBUTARIA, IG.CODIGO_NATUREZA_OPERACAO, IG.ALIQUOTA, X.ALIQUOTA_IPI, "
    "X.CODIGO_SITUACAO_PIS_COFINS, S.CODIGO_TIPO_TRIBUTACAO, "
    "DECODE(:INCIDENCIA, 2, S.ALIQ_PIS_CUMULATIVO, S.ALIQ_PIS_NAO_CUMULATIVO), "
    "DECODE(:INCIDENCIA, 2, S.ALIQ_COFINS_CUMULATIVO, S.ALIQ_COFINS_NAO_CUMULATIVO) "
    "FROM (SELECT I.ID_ITEM_SAIDA_PRODUTO, NVL(DECODE(I.TIPO_UNIDADE_MEDIDA, 'U', I.QUANTIDADE, I.PESO), 0) Q, "
    "NVL(I.VALOR_UNITARIO, 0) VALOR_UNITARIO, NVL(I.DESCONTO, 0) DESCONTO, I.CODIGO_SITUACAO_TRIBUTARIA CST, "
    "I.CODIGO_NATUREZA_OPERACAO CFOP, I.ALIQUOTA_ICMS_NFE, CF.ALIQUOTA_IPI, "
    "NVL(PR.CODIGO_SITUACAO_PIS_COFINS, 7) CODIGO_SITUACAO_PIS_COFINS, "
    "(SELECT MIN(G.ID_ITEM_GRUPO_ICMS) FROM KORVA_VEN.ITEM_GRUPO_ICMS G, KORVA_MAT.ESTADO E "
    "WHERE G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS AND G.SEQUENCIAL_CATEGORIA_PEDIDO = :CAT "
    "AND E.UF = :UF AND G.DESTINO = E.CODIGO_REGIAO_UF) ID_GRUPO "
    "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
    "LEFT JOIN KORVA_MAT.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :N) X "
    "LEFT JOIN KORVA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_ITEM_GRUPO_ICMS = X.ID_GRUPO "
    "LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S ON S.CODIGO_SITUACAO_PIS_COFINS = "
    "X.CODIGO_SITUACAO_PIS_COFINS "
    "ORDER BY X.ID_ITEM_SAIDA_PRODUTO";

// Quantity × price × (1 − discount %) to the cent: thousandths × ten-thousandths ×
// (100000 − thousandths of a percent), in 10^-12.
std::int64_t Liquido(std::int64_t q, std::int64_t p, std::int64_t d) {
    return Divide(__int128(q) * p * (100000 - d), 10000000000LL);
}

void GravaItem(db::RoutineCall& c, const ItemTributado& i) {
    auto cst2 = [](int cst) { return std::string(cst < 10 ? "0" : "") + std::to_string(cst); };
    Exec(
        c,
        "UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_SITUACAO_TRIBUTARIA = :CST, CODIGO_NATUREZA_OPERACAO = :CFOP, "
        "MODALIDADE_ICMS = :MOD, BASE_CALCULO_ICMS = :BICMS, ALIQUOTA_ICMS_NFE = :AICMS, VALOR_ICMS_NFE = :VICMS, "
        "SITUACAO_TRIBUTARIA_IPI = :CSTIPI, BASE_CALCULO_IPI = :BIPI, ALIQUOTA_IPI_NFE = :AIPI, VALOR_IPI_NFE = :VIPI, "
        "SITUACAO_TRIBUTARIA_PIS = :CSTPIS, BASE_CALCULO_PIS = :BPIS, ALIQUOTA_PERCENTUAL_PIS = :APIS, "
        "VALOR_PIS_NFE = :VPIS, SITUACAO_TRIBUTARIA_COFINS = :CSTPIS, BASE_CALCULO_COFINS = :BPIS, "
        "ALIQUOTA_PERCENTUAL_COFINS = :ACOF, VALOR_COFINS_NFE = :VCOF, VALOR_FRETE = :FRETE, "
        "VALOR_DESCONTO = :DESC WHERE ID_ITEM_SAIDA_PRODUTO = :ID",
        {Txt("CST", i.cst), Num("CFOP", double(i.cfop)), Num("MOD", i.tributaIcms ? db::Value(3.0) : db::Value()),
         Num("BICMS", ReaisOuNulo(i.baseIcms, i.tributaIcms)),
         Num("AICMS", i.tributaIcms ? db::Value(double(i.aliqIcms) / 100) : db::Value()),
         Num("VICMS", ReaisOuNulo(i.icms, i.tributaIcms)), Txt("CSTIPI", i.temIpi ? "050" : ""),
         Num("BIPI", ReaisOuNulo(i.baseIpi, i.temIpi)),
         Num("AIPI", i.temIpi ? db::Value(double(i.aliqIpi) / 100) : db::Value()),
         Num("VIPI", ReaisOuNulo(i.ipi, i.temIpi)), Txt("CSTPIS", cst2(i.cstPisCofins)),
         Num("BPIS", ReaisOuNulo(i.basePisCofins, i.tributaPisCofins)),
         Num("APIS", i.tributaPisCofins ? db::Value(double(i.aliqPis) / 100) : db::Value()),
         Num("VPIS", ReaisOuNulo(i.pis, i.tributaPisCofins)),
         Num("ACOF", i.tributaPisCofins ? db::Value(double(i.aliqCofins) / 100) : db::Value()),
         Num("VCOF", ReaisOuNulo(i.cofins, i.tributaPisCofins)), Num("FRETE", ReaisOuNulo(i.frete, i.frete != 0)),
         Num("DESC", ReaisOuNulo(i.desconto, i.desconto != 0)), Key("ID", i.id)});
}

// The note's tax rows, one per tax, operation and rate: ICMS (1) of every item, whether
// taxed or not, IPI (2) where due, PIS (3) and COFINS (4) where taxed; taxation type 1.
void GravaTributacao(db::RoutineCall& c, const db::Value& nota, const std::vector<ItemTributado>& itens) {
    Exec(c, "DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {Key("N", nota)});
    struct Soma {
        std::int64_t base = 0, imposto = 0;
    };
    std::map<std::tuple<int, std::int64_t, std::int64_t>, Soma> linhas;  // (tax, CFOP, rate)
    auto soma = [&](int tipo, std::int64_t cfop, std::int64_t aliquota, std::int64_t base, std::int64_t imposto) {
        Soma& s = linhas[{tipo, cfop, aliquota}];
        s.base += base;
        s.imposto += imposto;
    };
    for (const auto& i : itens) {
        soma(1, i.cfop, i.tributaIcms ? i.aliqIcms : 0, i.baseIcms, i.icms);
        if (i.temIpi) soma(2, i.cfop, i.aliqIpi, i.baseIpi, i.ipi);
        if (i.tributaPisCofins) {
            soma(3, i.cfop, i.aliqPis, i.basePisCofins, i.pis);
            soma(4, i.cfop, i.aliqCofins, i.basePisCofins, i.cofins);
        }
    }
    std::int64_t chave = std::int64_t(
        Number(builders::Scalar(c, "SELECT NVL(MAX(ID_TRIBUTACAO_SAIDA), 0) FROM KORVA_FIS.TRIBUTACAO_SAIDA", {})));
    for (const auto& [k, s] : linhas) {
        const auto& [tipo, cfop, aliquota] = k;
        Exec(c,
             "INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, "
             "TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) "
             "VALUES (:ID, :N, :T, 1, :CFOP, :B, :A, :V)",
             {Key("ID", ++chave), Key("N", nota), Num("T", double(tipo)), Num("CFOP", double(cfop)),
              Num("B", Reais(s.base)), Num("A", double(aliquota) / 100), Num("V", Reais(s.imposto))});
    }
}

}  // namespace

TotaisNotaSaida TributaNotaSaida(db::RoutineCall& c, const db::Value& nota, bool freteDoPedido) {
    TotaisNotaSaida t;
    auto cab = Rows(c, kNota, {Key("N", nota)});
    if (cab.empty()) return t;
    const auto& h = cab[0];
    const std::string ufDestino = Text(h[1]), ufEmitente = Text(h[2]);
    // Goods sold abroad are immune from IPI.
    const bool ipiDevido = Number(h[3]) == 1 && Number(h[5]) == 1 && ufDestino != "EX";
    const std::int64_t frete = freteDoPedido ? Escala(Number(h[6]), 2) : 0;
    const std::int64_t descontoNota = Escala(Number(h[7]), 2);

    std::vector<ItemTributado> itens;
    for (auto& r : Rows(c, kItens, {Num("INCIDENCIA", h[4]), Num("CAT", h[0]), Txt("UF", ufDestino), Key("N", nota)})) {
        ItemTributado i;
        i.id = r[0];
        const std::int64_t q = Escala(Number(r[1]), 3), p = Escala(Number(r[2]), 4), d = Escala(Number(r[3]), 3);
        i.bruto = Divide(__int128(q) * p, 100000);
        i.liquido = Liquido(q, p, d);
        i.desconto = i.bruto - i.liquido;
        i.cst = !r[4].IsNull() ? Text(r[4]) : !r[7].IsNull() ? Text(r[7]) : "040";
        while (i.cst.size() < 3) i.cst = "0" + i.cst;
        const db::Value cfop = !r[5].IsNull() ? r[5] : !r[8].IsNull() ? r[8] : db::Value(5101.0);
        i.cfop = CfopDoDestino(Inteiro(cfop), ufEmitente, ufDestino);
        i.tributaIcms = IcmsTributado(i.cst);
        i.aliqIcms = Escala(Number(!r[6].IsNull() ? r[6] : r[9]), 2);
        i.aliqIpi = Escala(Number(r[10]), 2);
        i.temIpi = ipiDevido && i.aliqIpi > 0;
        i.cstPisCofins = int(Number(r[11]));
        i.tributaPisCofins = Number(r[12]) == 1;
        i.aliqPis = Escala(Number(r[13]), 2);
        i.aliqCofins = Escala(Number(r[14]), 2);
        itens.push_back(i);
    }
    const auto fretes = Rateio(frete, itens), descontos = Rateio(descontoNota, itens);
    for (size_t k = 0; k < itens.size(); ++k) {
        ItemTributado& i = itens[k];
        i.frete = fretes[k];
        i.desconto += descontos[k];
        // The operation's value: what the item is worth after every discount, with its freight.
        const std::int64_t operacao = i.bruto - i.desconto + i.frete;
        if (i.tributaIcms) {
            i.baseIcms = operacao;
            i.icms = Imposto(i.baseIcms, i.aliqIcms);
        }
        if (i.temIpi) {
            i.baseIpi = operacao;
            i.ipi = Imposto(i.baseIpi, i.aliqIpi);
        }
        if (i.tributaPisCofins) {
            i.basePisCofins = i.bruto - i.desconto;
            i.pis = Imposto(i.basePisCofins, i.aliqPis);
            i.cofins = Imposto(i.basePisCofins, i.aliqCofins);
        }
        GravaItem(c, i);
        t.produtos += i.liquido;
        t.ipi += i.ipi;
    }
    GravaTributacao(c, nota, itens);
    t.frete = frete;
    t.desconto = descontoNota;
    t.total = t.produtos - descontoNota + frete + t.ipi;
    bool temIpi = false;
    for (const auto& i : itens) temIpi = temIpi || i.temIpi;
    Exec(c,
         "UPDATE KORVA_MAT.NOTA_SAIDA SET TOTAL_PRODUTOS = :P, FRETE = :F, DESCONTO_VALOR = :D, VALOR_IPI = :IPI, "
         "VALOR_TOTAL = :T WHERE SEQUENCIAL_NOTA_SAIDA = :N",
         {Num("P", Reais(t.produtos)), Num("F", Reais(frete)), Num("D", ReaisOuNulo(descontoNota, descontoNota != 0)),
          Num("IPI", ReaisOuNulo(t.ipi, temIpi)), Num("T", Reais(t.total)), Key("N", nota)});
    return t;
}

}  // namespace database
