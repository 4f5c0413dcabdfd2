// Stand-ins of the invoicing package and its companions: the invoice run of a load
// list (outgoing invoices, NF-e rows, receivable titles per instalment), the marchant
// notes, advance invoicing, the boletos' typed lines, and the text functions the title
// renumbering uses. The load list's MDF-e is PkgMdfe.cpp's.
//
// An item sold by weight is invoiced by its shipped kilos, one sold by the unit by its
// count: after a weight import the count to invoice is the boxes, the kilos are the
// item's weight. Amounts are whole cents: an item is its quantity (three decimals)
// times its price (four) rounded half away from zero to the cent, exactly, as Oracle's
// ROUND of a NUMBER; the taxation (TributacaoSaida.cpp) adds its discount, freight and
// taxes in cents, and the instalments split the note's total, so no binary remainder
// reaches a column.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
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
using builders::Procedure;
using builders::Scalar;
using builders::Text;

db::Bind In(const char* name, FT type, db::Value v) { return {name, type, db::ParamDir::In, std::move(v)}; }
db::Bind Num(const char* name, double v) { return In(name, FT::Float, db::Value(v)); }
db::Bind Num(const char* name, const db::Value& v) { return In(name, FT::Float, v); }
db::Bind Data(const char* name, double v) { return In(name, FT::DateTime, db::Value(v)); }
// A key bound whole: its digits past 2^53 kept.
template <class T>
    requires std::is_integral_v<T>
db::Bind Key(const char* name, T v) {
    return In(name, FT::Integer, db::Value(static_cast<std::int64_t>(v)));
}
db::Bind Key(const char* name, const db::Value& v) { return builders::Chave(name, v).front(); }

std::vector<std::vector<db::Value>> Rows(db::RoutineCall& c, const char* sql, db::Binds binds) {
    std::vector<std::vector<db::Value>> out;
    db::ExecResult r = c.engine.Execute(sql, binds);
    if (!r.rows) return out;
    std::vector<db::Value> row;
    while (r.rows->TakeRow(row)) out.push_back(row);
    return out;
}

// Quantity times price to the cent, halves away from zero, in integers: the quantity
// as thousandths and the price as ten-thousandths, the scales their columns keep.
std::int64_t Centavos(double quantidade, double preco) {
    const __int128 q = std::llround(core::RoundDecimal(quantidade, 3) * 1000.0);
    const __int128 p = std::llround(core::RoundDecimal(preco, 4) * 10000.0);
    const __int128 produto = q * p;  // in 10^-7
    const __int128 absoluto = produto < 0 ? -produto : produto;
    const auto centavos = std::int64_t((absoluto + 50000) / 100000);
    return produto < 0 ? -centavos : centavos;
}
double Reais(std::int64_t centavos) { return double(centavos) / 100.0; }

// The next key of a table: one more than the largest.
class Chaves {
public:
    Chaves(db::RoutineCall& c, const char* tabela, const char* coluna)
        : proxima_(Inteiro(
                       Scalar(c, (std::string("SELECT NVL(MAX(") + coluna + "),0) FROM " + tabela).c_str(), {})) +
                   1) {}
    std::int64_t Proxima() { return proxima_++; }

private:
    std::int64_t proxima_;
};

// Keys other writers also take (the title editor, manual titles, the note editor's notes
// and items, the demo) come from the table's sequence: one more than the largest would
// sooner or later meet a key the sequence hands out next. Given its table, a key some
// writer already took without the sequence is passed over.
class Sequencia {
public:
    Sequencia(db::RoutineCall& c, const char* sequencia, const char* tabela = nullptr, const char* coluna = nullptr)
        : c_(c), consulta_(std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL"),
          ocupada_(tabela ? std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE " + coluna + " = :K" : "") {}
    std::int64_t Proxima() {
        for (;;) {
            const std::int64_t k = Inteiro(Scalar(c_, consulta_.c_str(), {}));
            if (ocupada_.empty() || Inteiro(Scalar(c_, ocupada_.c_str(), {Key("K", k)})) == 0) return k;
        }
    }

private:
    db::RoutineCall& c_;
    std::string consulta_, ocupada_;
};

// The company's next NF-e number: above its outgoing notes and above the entry notes it
// issued itself (returns, ORIGEM 'D'), which take their numbers from the same series
// (KORVA_MAT.GERAR_NUMERO_NFE).
std::int64_t ProximoNumeroNota(db::RoutineCall& c, const db::Value& empresa) {
    return Inteiro(Scalar(c,
                                      "SELECT NVL(MAX(U.NUMERO), 0) FROM ("
                                      "SELECT NOTA_SAIDA NUMERO FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :E "
                                      "UNION ALL SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA "
                                      "WHERE CODIGO_EMPRESA = :E AND ORIGEM = 'D') U",
                                      {Key("E", empresa)})) +
           1;
}

// Keys and note numbers are one more than the largest written: two clerks invoicing at
// once take turns here, the second after the first's commit (or refused with ORA-00054
// after the lock time-out), so it reads what the first wrote: other numbers, and a load
// list the first invoiced has no open order left.
void ReservaNumeracao(db::RoutineCall& c) { Exec(c, "LOCK TABLE KORVA_MAT.NOTA_SAIDA IN EXCLUSIVE MODE", {}); }

// The billing moment: the day passed (the server's day without one) at the server's time.
double MomentoFaturamento(db::RoutineCall& c, const db::Value& data) {
    double agora = c.session.SysDate();
    double hora = agora - std::floor(agora);
    return (data.IsNull() ? std::floor(agora) : std::floor(Number(data))) + hora;
}

struct NovaNota {
    db::Value empresa, pedido, cliente, especie, transportadora, categoria;
    std::int64_t romaneio = 0;
    double momento = 0;
    const char* origem = "A";  // made by the invoice run of a load list
    // The order its titles bill: its own, but none for a marchant's customer, whose note
    // only comes out of the marchant's order (whose note and titles are the order's).
    bool titulosDoPedido = true;
    std::int64_t centavos = 0;
    double pesoLiquido = 0, pesoBruto = 0;
};

struct Chaveiro {
    Sequencia nota;
    Chaves nfe;
    Sequencia itemNota;
    Chaves itemNfe;
    Sequencia titulo;
    Chaves parcela;
    explicit Chaveiro(db::RoutineCall& c)
        : nota(c, "KORVA_MAT.SQ_NOTA_SAIDA", "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"),
          nfe(c, "KORVA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL"),
          itemNota(c, "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO"),
          itemNfe(c, "KORVA_NFE.ITEM_NOTA", "ID_ITEM_NOTA"),
          titulo(c, "KORVA_FIN.SQ_TITULO_RECEBER"),
          parcela(c, "KORVA_NFE.NOTA_FISCAL_PARCELA", "ID_NOTA_FISCAL_PARCELA") {}
};

// The keys and the number of an invoice just written.
struct NotaGravada {
    std::int64_t sq = 0;      // SEQUENCIAL_NOTA_SAIDA
    std::int64_t id = 0;      // ID_NOTA_FISCAL of its NF-e row
    std::int64_t numero = 0;  // NOTA_SAIDA
};

// Writes the invoice; its taxes, totals and NF-e row follow its items (Tributa).
NotaGravada GravaNota(db::RoutineCall& c, Chaveiro& k, const NovaNota& n) {
    const std::int64_t sq = k.nota.Proxima(), id = k.nfe.Proxima();
    const std::int64_t numero = ProximoNumeroNota(c, n.empresa);
    Exec(c,
         "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SERIE, CODIGO_EMPRESA, "
         "SEQUENCIAL_ROMANEIO, ID_NOTA_FISCAL, SITUACAO, ORIGEM, DATA_SAIDA, DATA_EMISSAO, SEQUENCIAL_PEDIDO, "
         "TOTAL_PRODUTOS, VALOR_TOTAL, PESO_LIQUIDO, PESO_BRUTO, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, "
         "SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:SQ, :N, '1', :E, :R, :ID, 'G', :O, :D, TRUNC(:D), :P, :V, :V, :PL, "
         ":PB, :C, :T, :CAT)",
         {Key("SQ", sq), Key("N", numero), Key("E", n.empresa), Key("R", n.romaneio),
          Key("ID", id), In("O", FT::String, db::Value(n.origem)), Data("D", n.momento), Key("P", n.pedido),
          Num("V", Reais(n.centavos)), Num("PL", core::RoundDecimal(n.pesoLiquido, 3)),
          Num("PB", core::RoundDecimal(n.pesoBruto, 3)), Key("C", n.cliente), Key("T", n.transportadora),
          Key("CAT", n.categoria)});
    return {sq, id, numero};
}

// The invoice taxed from its items (the order's freight or none), then its NF-e in typing
// and the NF-e's items, all from what was just written; the invoice's total is what the
// receivable is worth.
std::int64_t Tributa(db::RoutineCall& c, Chaveiro& k, const NotaGravada& nota, const std::vector<std::int64_t>& itens,
                     bool freteDoPedido) {
    const TotaisNotaSaida totais = TributaNotaSaida(c, db::Value(nota.sq), freteDoPedido);
    GeraNFe(c, db::Value(nota.sq), "F", false, nota.id);
    for (std::int64_t item : itens) GeraItemNFe(c, db::Value(item), "F", false, k.itemNfe.Proxima());
    return totais.total;
}

// The receivable of an invoice in instalments "<number>-<k>": the cents divided
// evenly, what does not divide going to the first, due every `intervalo` days; collected by
// the bank of its collection species, issued by the invoicing company on the invoice's day,
// of origin 'F' with the species of title and ledger item its collection species names,
// its trade bill generated ('G') for the bill layouts to print.
void GravaTitulos(db::RoutineCall& c, Chaveiro& k, const NovaNota& n, const NotaGravada& nota, int parcelas,
                  int intervalo) {
    const std::int64_t sq = nota.sq, numero = nota.numero;
    if (n.centavos <= 0) return;
    if (parcelas < 1) parcelas = 1;
    std::int64_t base = n.centavos / parcelas, resto = n.centavos - base * parcelas;
    for (int p = 1; p <= parcelas; ++p) {
        std::int64_t t = k.titulo.Proxima();
        std::int64_t valor = base + (p == 1 ? resto : 0);
        Exec(c,
             "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
             "ID_ESPECIE_COBRANCA, VALOR, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SITUACAO, CODIGO_CLIENTE, "
             "CODIGO_BANCO, CODIGO_EMPRESA_LOCAL, DATA_EMISSAO, ORIGEM, MANUAL, CODIGO_EMPENHO, "
             "SEQUENCIAL_ESPECIE_TITULO, SITUACAO_DUPLICATA) "
             "VALUES (:T, :NUM, :E, :ESP, :V, :VENC, :VENC, 'A', :C, (SELECT ES.CODIGO_BANCO FROM "
             "KORVA_FIN.ESPECIE_COBRANCA ES WHERE ES.ID_ESPECIE_COBRANCA = :ESP), :E, :EMISSAO, 'F', 0, "
             "(SELECT ES.CODIGO_EMPENHO FROM KORVA_FIN.ESPECIE_COBRANCA ES WHERE ES.ID_ESPECIE_COBRANCA = :ESP), "
             "(SELECT ES.SEQUENCIAL_ESPECIE_TITULO FROM KORVA_FIN.ESPECIE_COBRANCA ES "
             "WHERE ES.ID_ESPECIE_COBRANCA = :ESP), 'G')",
             {Key("T", t), In("NUM", FT::String, db::Value(std::to_string(numero) + "-" + std::to_string(p))),
              Key("E", n.empresa), Key("ESP", n.especie), Num("V", Reais(valor)),
              Data("VENC", std::floor(n.momento) + double(intervalo) * p), Key("C", n.cliente),
              Data("EMISSAO", std::floor(n.momento))});
        Exec(c,
             "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
             "SEQUENCIAL_PEDIDO) VALUES (:T, :SQ, :P)",
             {Key("T", t), Key("SQ", sq), Key("P", n.titulosDoPedido ? n.pedido : db::Value())});
        // The same instalment on the NF-e's invoice.
        Exec(c,
             "INSERT INTO KORVA_NFE.NOTA_FISCAL_PARCELA (ID_NOTA_FISCAL_PARCELA, ID_NOTA_FISCAL, NUMERO_PARCELA, "
             "DATA_VENCIMENTO, VALOR_PARCELA) VALUES (:K, :ID, :NUM, :VENC, :V)",
             {Key("K", k.parcela.Proxima()), Key("ID", nota.id), Num("NUM", double(p)),
              Data("VENC", std::floor(n.momento) + double(intervalo) * p), Num("V", Reais(valor))});
    }
}

// An order item as it is invoiced: by weight unless it is sold by the unit of a product
// not sold by the kilo; by weight it is worth the kilos shipped (without a weighing, the
// count to invoice, or for units of a kilo product their net weight), by the unit its
// count. The invoice item keeps both, the count and the kilos, as the hand-made notes do.
struct ItemFaturado {
    db::Value item, produto, situacaoTributaria, naturezaOperacao;
    bool porPeso = false;
    double pecas = 0, quantidade = 0, preco = 0, desconto = 0, pesoLiquido = 0, pesoBruto = 0;
    std::string unidade;
    std::int64_t centavos = 0;
};

// The tax situation and operation are left to the taxation (TributaNotaSaida), which takes
// the product's ICMS group's for the note's category and the customer's region.
const char* const kItensFaturar =
    "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PRODUTO, I.QUANTIDADE_FATURAR, NVL(I.VALOR_UNITARIO,0), "
    "I.TIPO_UNIDADE_MEDIDA, NVL(PR.CODIGO_UNIDADE_PESO, PR.UNIDADE), NVL(I.QUANTIDADE_PESO,0), "
    "I.QUANTIDADE_PESO_BRUTO, NVL(PR.PESO_LIQUIDO,0), PR.UNIDADE, NVL(I.DESCONTO,0) "
    "FROM KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR "
    "WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO AND I.SEQUENCIAL_PEDIDO = :P "
    "AND I.QUANTIDADE_FATURAR > 0 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO";

ItemFaturado Fatura(const std::vector<db::Value>& i) {
    ItemFaturado f;
    f.item = i[0];
    f.produto = i[1];
    const double faturar = Number(i[2]), peso = Number(i[6]);
    const bool porUnidade = Text(i[4]) == "U";
    f.preco = core::RoundDecimal(Number(i[3]), 4);
    f.porPeso = !porUnidade || Text(i[5]) == "KG";
    f.pecas = core::RoundDecimal(faturar, 3);
    f.pesoLiquido = core::RoundDecimal(peso != 0 ? peso : porUnidade ? faturar * Number(i[8]) : faturar, 3);
    f.pesoBruto = i[7].IsNull() ? f.pesoLiquido : Number(i[7]);
    f.quantidade = f.porPeso ? f.pesoLiquido : f.pecas;
    f.unidade = f.porPeso ? "KG" : Text(i[9]);
    f.centavos = Centavos(f.quantidade, f.preco);
    f.desconto = core::RoundDecimal(Number(i[10]), 3);
    return f;
}

// The invoice item: its count, its kilos, its price and how it is valued ('P' by the
// kilos, 'U' by the count), so every reader of the note's items values it as the run did;
// the order item's free boxes are the ones it took.
void GravaItem(db::RoutineCall& c, std::int64_t chave, std::int64_t nota, const ItemFaturado& i) {
    Exec(c,
         "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, PESO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, "
         "CODIGO_NATUREZA_OPERACAO) VALUES (:K, :SQ, :PR, :Q, :U, :T, :PE, :D, :CST, :NAT)",
         {Key("K", chave), Key("SQ", nota), Key("PR", i.produto), Num("Q", i.pecas), Num("U", i.preco),
          In("T", FT::String, db::Value(i.porPeso ? "P" : "U")), Num("PE", i.pesoLiquido),
          Num("D", i.desconto != 0 ? db::Value(i.desconto) : db::Value()), In("CST", FT::String, i.situacaoTributaria),
          Key("NAT", i.naturezaOperacao)});
    if (i.item.IsNull()) return;
    Exec(c,
         "UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 1, ID_ITEM_SAIDA_PRODUTO = :K "
         "WHERE SEQUENCIAL_ITEM_PEDIDO = :IP AND NVL(DISTRIBUIDO,0) = 0 AND ID_ITEM_SAIDA_PRODUTO IS NULL",
         {Key("K", chave), Key("IP", i.item)});
}

// The volumes the note carries (its transport group): every box or hooked piece weighed for
// its items, and the pieces of an item sold by the unit that was shipped without weighing.
void ContaVolumes(db::RoutineCall& c, std::int64_t nota) {
    Exec(c,
         "UPDATE KORVA_MAT.NOTA_SAIDA N SET QUANTIDADE_VOLUMES = "
         "(SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L, KORVA_VEN.ITEM_SAIDA_PRODUTO I "
         "WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) + "
         "(SELECT NVL(SUM(CEIL(I.QUANTIDADE)), 0) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I "
         "WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND I.TIPO_UNIDADE_MEDIDA = 'U' "
         "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO)) "
         "WHERE N.SEQUENCIAL_NOTA_SAIDA = :SQ",
         {Key("SQ", nota)});
}

// Invoices every approved order of the load list that has something to invoice; the
// order keeps its billing moment.
void Faturamento(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0);
    ReservaNumeracao(c);
    auto rom = Rows(
        c, "SELECT CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R",
        {Key("R", romaneio)});
    if (rom.empty()) c.Raise(20001, "Romaneio " + Text(romaneio) + " não encontrado.");
    const double momento = MomentoFaturamento(c, c.args.size() > 1 ? c.Arg(1) : db::Value());
    auto pedidos = Rows(c,
                        "SELECT P.SEQUENCIAL_PEDIDO, NVL(P.CODIGO_EMPRESA, R.CODIGO_EMPRESA), P.CODIGO_CLIENTE, "
                        "P.ID_ESPECIE_COBRANCA, NVL(P.QUANTIDADE_PARCELAS,1), NVL(P.INTERVALO_PARCELAS,30), "
                        "P.SEQUENCIAL_CATEGORIA_PEDIDO "
                        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ROMANEIO R "
                        "WHERE R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO AND P.SEQUENCIAL_ROMANEIO = :R "
                        "AND P.SITUACAO = 'A' ORDER BY P.SEQUENCIAL_PEDIDO",
                        {Key("R", romaneio)});
    if (pedidos.empty()) return;
    Chaveiro k(c);
    for (auto& p : pedidos) {
        std::vector<ItemFaturado> itens;
        for (auto& i : Rows(c, kItensFaturar, {Key("P", p[0])})) itens.push_back(Fatura(i));
        if (itens.empty()) continue;
        NovaNota n;
        n.pedido = p[0];
        n.empresa = p[1];
        n.cliente = p[2];
        n.especie = p[3];
        n.categoria = p[6];
        n.transportadora = rom[0][1];
        n.romaneio = Inteiro(romaneio);
        n.momento = momento;
        for (auto& i : itens) {
            n.centavos += i.centavos;
            n.pesoLiquido += i.pesoLiquido;
            n.pesoBruto += i.pesoBruto;
        }
        const NotaGravada nota = GravaNota(c, k, n);
        std::vector<std::int64_t> chaves;
        for (auto& i : itens) {
            chaves.push_back(k.itemNota.Proxima());
            GravaItem(c, chaves.back(), nota.sq, i);
        }
        ContaVolumes(c, nota.sq);
        n.centavos = Tributa(c, k, nota, chaves, true);
        GravaTitulos(c, k, n, nota, int(Number(p[4])), int(Number(p[5])));
        Exec(c, "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :D WHERE SEQUENCIAL_PEDIDO = :P",
             {Data("D", momento), Key("P", p[0])});
    }
}

// One invoice per marchant distribution of the load list's orders (origin 'M', for the
// customer the marchant sold to), its receivable, and the marchant's payable "M-1". Its
// items are valued by the rule of the run's: a kilo product by its weight.
void GeraNotaMarchant(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0);
    ReservaNumeracao(c);
    const double momento = MomentoFaturamento(c, c.Arg(1));
    auto distribuicoes = Rows(c,
                              "SELECT D.ID_DISTRIBUICAO_MARCHANT, D.SEQUENCIAL_PEDIDO, D.CODIGO_CLIENTE, "
                              "P.CODIGO_EMPRESA, P.ID_ESPECIE_COBRANCA "
                              "FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.PEDIDO P "
                              "WHERE P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_ROMANEIO = :R "
                              "ORDER BY D.ID_DISTRIBUICAO_MARCHANT",
                              {Key("R", romaneio)});
    if (distribuicoes.empty()) return;
    Chaveiro k(c);
    for (auto& d : distribuicoes) {
        auto itens = Rows(c,
                          "SELECT NVL(I.QUANTIDADE,0), NVL(I.VALOR_UNITARIO,0), NVL(I.PESO_MARCHANT,0), "
                          "NVL(PR.CODIGO_UNIDADE_PESO, PR.UNIDADE), I.SEQUENCIAL_PRODUTO "
                          "FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM I, KORVA_MAT.PRODUTO PR "
                          "WHERE PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO AND I.ID_DISTRIBUICAO_MARCHANT = :D "
                          "ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM",
                          {Num("D", d[0])});
        if (itens.empty()) continue;
        NovaNota n;
        n.pedido = d[1];
        n.cliente = d[2];
        n.empresa = d[3];
        n.especie = d[4];
        n.romaneio = Inteiro(romaneio);
        n.momento = momento;
        n.origem = "M";
        n.titulosDoPedido = false;
        std::vector<ItemFaturado> faturados;
        for (auto& i : itens) {
            // A kilo product goes out by the weight distributed with it, when there is one.
            ItemFaturado f;
            f.produto = i[4];
            f.pecas = core::RoundDecimal(Number(i[0]), 3);
            f.preco = core::RoundDecimal(Number(i[1]), 4);
            f.pesoLiquido = core::RoundDecimal(Number(i[2]), 3);
            f.porPeso = Text(i[3]) == "KG" && f.pesoLiquido > 0;
            f.centavos = Centavos(f.porPeso ? f.pesoLiquido : f.pecas, f.preco);
            f.situacaoTributaria = db::Value("040");  // the hand-made notes' default
            n.centavos += f.centavos;
            n.pesoLiquido += f.pesoLiquido;
            n.pesoBruto += f.pesoLiquido;
            faturados.push_back(f);
        }
        const NotaGravada nota = GravaNota(c, k, n);
        std::vector<std::int64_t> chaves;
        for (auto& f : faturados) {
            chaves.push_back(k.itemNota.Proxima());
            GravaItem(c, chaves.back(), nota.sq, f);
        }
        // A marchant's note carries no freight of the order it came out of.
        n.centavos = Tributa(c, k, nota, chaves, false);
        GravaTitulos(c, k, n, nota, 1, 30);
        if (n.centavos <= 0) continue;
        // The payables editor draws its keys from the table's sequence too: one source of keys.
        const std::int64_t t =
            Inteiro(Scalar(c, "SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL", {}));
        Exec(c,
             "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_EMPRESA, VALOR, "
             "DATA_VENCIMENTO, SITUACAO) VALUES (:T, 'M-1', :E, :V, :VENC, 'A')",
             {Key("T", t), Key("E", n.empresa), Num("V", Reais(n.centavos)),
              Data("VENC", std::floor(momento) + 30)});
        Exec(c,
             "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_NOTA_SAIDA) "
             "VALUES (:T, :SQ)",
             {Key("T", t), Key("SQ", nota.sq)});
    }
}

// The orders of the load list go out on an invoice issued before: they are invoiced
// and the invoice joins the load list. Commits, as the package does.
void FaturamentoAntecipado(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0), nota = c.Arg(1);
    double existe = Number(
        Scalar(c, "SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", {Key("N", nota)}));
    if (existe == 0) c.Raise(20002, "Nota Fiscal antecipada " + Text(nota) + " não encontrada.");
    Exec(c, "UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = :R WHERE SEQUENCIAL_NOTA_SAIDA = :N",
         {Key("R", romaneio), Key("N", nota)});
    Exec(c,
         "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F', DATA_FATURAMENTO = :D "
         "WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO = 'A'",
         {Data("D", c.session.SysDate()), Key("R", romaneio)});
    if (c.engine.InTransaction()) c.engine.Commit();
}

// A typed line of 47 digits: bank, currency 9, the title's key, the due factor (days
// since 07/10/1997) and the value in cents, each field zero-padded.
std::string LinhaDigitavel(std::int64_t banco, std::int64_t titulo, double vencimento, double valor) {
    char buf[64];
    long fator = long(std::floor(vencimento)) - 35710;  // 07/10/1997 as a day number
    if (fator < 0) fator = 0;
    std::snprintf(buf, sizeof buf, "%03lld9%020lld%04ld%010lld0000000000", (long long)(banco % 1000), (long long)titulo,
                  fator % 10000, (long long)std::llround(valor * 100) % 10000000000LL);
    return std::string(buf).substr(0, 47);
}

// Stores the typed line of every boleto title of the load list's invoices (and of the
// load lists grouped under it) that has none yet.
void AtualizaLinhaDigitavel(db::RoutineCall& c) {
    auto titulos = Rows(c,
                        "SELECT T.SEQUENCIAL_TITULO_RECEBER, NVL(T.CODIGO_BANCO,0), T.DATA_VENCIMENTO, T.VALOR "
                        "FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, "
                        "KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.ROMANEIO RO, KORVA_FIN.ESPECIE_COBRANCA EC "
                        "WHERE RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                        "AND NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA "
                        "AND RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO "
                        "AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO) = :R "
                        "AND NS.CODIGO_EMPRESA = :E AND EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA "
                        "AND EC.TIPO = 'CO' AND T.LINHA_DIGITAVEL IS NULL",
                        {Key("R", c.Arg(0)), Key("E", c.Arg(1))});
    for (auto& t : titulos)
        Exec(c, "UPDATE KORVA_FIN.TITULO_RECEBER SET LINHA_DIGITAVEL = :L WHERE SEQUENCIAL_TITULO_RECEBER = :T",
             {In("L", FT::String, db::Value(LinhaDigitavel(Inteiro(t[1]), Inteiro(t[0]), Number(t[2]), Number(t[3])))),
              Key("T", t[0])});
}

}  // namespace

void RegisterNotaSaida(db::RoutineRegistry& registry) {
    registry.Register(Procedure(
        "KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO",
        {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}, {"P_DATA", FT::DateTime, db::ParamDir::In, db::Value()}}, Faturamento));
    registry.Register(
        Procedure("KORVA_VEN.PKG_NOTA_SAIDA.GERA_NOTA_MARCHANT",
                  {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}, {"P_DATA", FT::DateTime, db::ParamDir::In, db::Value()}},
                  GeraNotaMarchant));
    registry.Register(Procedure("KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO",
                                {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}, {"P_NOTA_ANTECIPADA", FT::Float}},
                                FaturamentoAntecipado));
    registry.Register(Procedure("KORVA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL",
                                {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}, {"P_CODIGO_EMPRESA", FT::Integer}},
                                AtualizaLinhaDigitavel));
    // Where the text first holds the other (from 1); null when it does not, so that a
    // SUBSTR from there is null too.
    registry.Register(builders::QueryFunction("KORVA.POS", FT::Integer,
                                              {{"P_TEXTO", FT::String}, {"P_PROCURA", FT::String}},
                                              "SELECT NULLIF(INSTR(:P_TEXTO, :P_PROCURA), 0) FROM DUAL"));
    // The text without its digits; null when nothing is left.
    // TRANSLATE keeps the first character and drops the ten digits.
    registry.Register(builders::QueryFunction("KORVA.SO_CARACTER", FT::String, {{"P_TEXTO", FT::String}},
                                              "SELECT TRANSLATE(:P_TEXTO, '#0123456789', '#') FROM DUAL"));
    // The layouts' state registration as the database formats it: this installation keeps it
    // as typed, so it comes back unchanged whatever the person type and state.
    registry.Register(builders::QueryFunction(
        "KORVA.FORMATA_RG_INSCRICAO", FT::String,
        {{"P_INSCRICAO", FT::String}, {"P_TIPO_PESSOA", FT::String}, {"P_UF", FT::String}},
        "SELECT :P_INSCRICAO FROM DUAL"));
    // The purchase batches of an outgoing item: the distinct batches of its weighed boxes,
    // lowest first; null for an item without boxes.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_ITEM_SAIDA_PRODUTO.LOTE_COMPRA", FT::String, {{"P_ID_ITEM_SAIDA_PRODUTO", FT::Integer}},
        "SELECT CASE WHEN COUNT(*) > 0 THEN 'Lote: ' || LISTAGG(TO_CHAR(L), ', ') WITHIN GROUP (ORDER BY L) END FROM "
        "(SELECT DISTINCT ID_LOTE L FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE "
        "WHERE ID_ITEM_SAIDA_PRODUTO = :P_ID_ITEM_SAIDA_PRODUTO AND ID_LOTE IS NOT NULL)"));
    // The batches a return item brought back: their distinct numbers, lowest first, joined by
    // ", "; null for an item without batches.
    registry.Register(builders::QueryFunction(
        "KORVA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE", FT::String, {{"P_ID_DEVOLUCAO_CLIENTE_ITEM", FT::Integer}},
        "SELECT CASE WHEN COUNT(*) > 0 THEN LISTAGG(L, ', ') WITHIN GROUP (ORDER BY L) END FROM "
        "(SELECT DISTINCT NUMERO_LOTE L FROM KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE "
        "WHERE ID_DEVOLUCAO_CLIENTE_ITEM = :P_ID_DEVOLUCAO_CLIENTE_ITEM AND NUMERO_LOTE IS NOT NULL)"));
    // An invoice's ICMS rate: its items' (the highest when they differ); null without items.
    registry.Register(builders::QueryFunction(
        "KORVA_FIS.ALIQUOTA_ICMS", FT::Float, {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
        "SELECT MAX(ALIQUOTA_ICMS_NFE) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO "
        "WHERE SEQUENCIAL_NOTA_SAIDA = :P_SEQUENCIAL_NOTA_SAIDA"));
    // The export contract of an invoice: production planning keeps no contracts here, so
    // there is none to print.
    registry.Register(builders::QueryFunction("KORVA_PCP.NUMERO_CONTRATO", FT::String,
                                              {{"P_SEQUENCIAL_NOTA_SAIDA", FT::Integer}},
                                              "SELECT TO_CHAR(NULL) FROM DUAL"));
}

}  // namespace database
