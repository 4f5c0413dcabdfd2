/*
 * Fills the demo database with the rows the expedition, weighing and transport pages need, and
 * writes the scale files that go with them. Fechamento runs the steps on one engine in a fixed
 * order: the second company's data, the paper notes, the transport data, the truck weighings, then
 * two sequences moved past the keys in use. EscreveArquivosPeso is a separate entry point that
 * reads the open load lists back and turns their items into fixed-width weight files. Pesagens and
 * EscreveArquivosPeso pick load lists by nearly the same conditions, so a change to one usually
 * belongs in the other.
 */
#include "database/demo/DemoPesagem.h"

#include "database/demo/DemoLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "database/demo/DemoCadastros.h"
#include "database/demo/DemoSql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"

namespace demo {

namespace {

// Thin wrapper that keeps the calls below short. It holds only a reference, so the engine must
// outlive it.
class Sql {
public:
    explicit Sql(db::Engine& e) : e_(e) {}
    void Exec(const std::string& sql, db::Binds binds = {}) { Executa(e_, sql, std::move(binds)); }
    // For single-value queries such as MAX of a key: the scalar passes through a number and is
    // rounded to the nearest integer, so a key that comes back as a floating value still ends up
    // whole.
    std::int64_t Int(const std::string& sql) { return std::llround(Numero(Escalar(e_, sql))); }
    db::Engine& Engine() { return e_; }

private:
    db::Engine& e_;
};

// Feed and salt in bags, a supplement in bulk: counted by the bag, weighed with the bag.
struct ProdutoOutros {
    // tipo drives the arithmetic in Outros: 'U' counts bags and multiplies by pesoLiquido, while
    // the other value takes the quantity as kilos directly.
    const char *codigo, *descricao, *unidade, *tipo;
    double pesoLiquido, preco;
    // Otherwise 1 or 2, the offset added to the highest packaging key found before the two bag
    // rows are inserted.
    int embalagem;  // 0: sold in bulk
};
// The position in this table matters: Outros gives the products consecutive keys in this order and
// later finds each key again from the index, so rows may be added or moved only together with the
// loops that count to four.
const ProdutoOutros kProdutosOutros[] = {
    {"9001", "RACAO BOVINA ENGORDA SC 40KG", "SC", "U", 40, 92.5, 1},
    {"9002", "SAL MINERAL BOVINO SC 25KG", "SC", "U", 25, 78.9, 2},
    {"9003", "RACAO EQUINA SC 25KG", "SC", "U", 25, 64.0, 2},
    {"9004", "SUPLEMENTO PROTEICO A GRANEL", "KG", "P", 1, 3.1, 0},
};

// The other-business company: its products, load lists of today (two pending, one
// partly typed) and of yesterday (closed), two orders each, every item without reader.
void Outros(Sql& s, core::TDateTime today, Summary& summary) {
    const int e = kEmpresaOutros;
    s.Exec(
        "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CODIGO_PAIS, CGC, CEP) "
        "VALUES (" +
        N(e) + ", 'KORVA NUTRICAO ANIMAL LTDA', 'OUTR', 1058, '" + Cnpj("55588822") + "', '79112-000')");
    s.Exec(
        "INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, DISTRIBUICAO_MARCHANT, PESQUISA_AUTOMATICA_ROMANEIO, "
        "SOLICITA_PLACA_EXPEDICAO, ATIVAR_CONTROLE_DT_FATURAMENTO, EXPEDICAO_MANUAL_SIMPLIFICADA, "
        "TIPO_NOME_CLIENTE, VERSAO_XML_NFE, ATIVAR_INTEGRACAO_MULTI_CTE, UTILIZA_MONITORAMENTO_VIAGEM, "
        "CALCULA_FRETE_AUTOMATICO, DESABILITAR_PESAGEM_BALANCAO, INCLUIR_LINHA_DIGITAVEL_DANFE) "
        "VALUES (" +
        N(e) + ", 'N', 0, 0, 0, 0, 'R', '4.00', 0, 0, 0, 0, 0)");
    ++summary.companies;
    // New keys here start from the highest one present, and NVL makes an empty table start at 0.
    // The value is read before the inserts and stays the base: the 40 kg bag is base + 1, the 25
    // kg bag base + 2.
    const std::int64_t embalagem = s.Int("SELECT NVL(MAX(ID_EMBALAGEM),0) FROM KORVA_VEN.EMBALAGEM");
    s.Exec("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (" + N(embalagem + 1) +
           ", 'SACO DE RAFIA 40KG', 0.12)");
    s.Exec("INSERT INTO KORVA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (" + N(embalagem + 2) +
           ", 'SACO DE RAFIA 25KG', 0.09)");
    const std::int64_t produto = s.Int("SELECT NVL(MAX(SEQUENCIAL_PRODUTO),0) FROM KORVA_MAT.PRODUTO");
    int k = 0;
    for (const ProdutoOutros& p : kProdutosOutros) {
        // The key is base + 1 for the first product, base + 2 for the second and so on; the order
        // items below rebuild it as produto + q + 1. The bulk product gets a null packaging
        // instead of a key that points at no row.
        db::Binds b{{"S", db::FieldType::Float, db::ParamDir::In, db::Value(double(produto + ++k))},
                    {"C", db::FieldType::String, db::ParamDir::In, db::Value(p.codigo)},
                    {"D", db::FieldType::String, db::ParamDir::In, db::Value(p.descricao)},
                    {"U", db::FieldType::String, db::ParamDir::In, db::Value(p.unidade)},
                    {"P", db::FieldType::Float, db::ParamDir::In, db::Value(p.pesoLiquido)},
                    {"E", db::FieldType::Float, db::ParamDir::In,
                     p.embalagem ? db::Value(double(embalagem + p.embalagem)) : db::Value()}};
        s.Exec(
            "INSERT INTO KORVA_MAT.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, PESO_LIQUIDO, "
            "ID_EMBALAGEM, NATUREZA, EMBALAGEM, QUANTIDADE_CAIXA, METODO_CONVERSAO_UNIDADE) "
            "VALUES (:S, :C, :D, :U, :P, :E, 'P', 'SACARIA', 1, 'M')",
            b);
        ++summary.products;
    }
    // The same carrier, vehicle and driver, those with the lowest keys, serve all three load
    // lists, so these tables must be filled before this step.
    const std::int64_t carrier = s.Int("SELECT MIN(SEQUENCIAL_TRANSPORTADORA) FROM KORVA_VEN.TRANSPORTADORA");
    const std::int64_t vehicle = s.Int("SELECT MIN(CODIGO_EQUIPAMENTO) FROM KORVA_FRO.EQUIPAMENTO");
    const std::int64_t driver = s.Int("SELECT MIN(CODIGO_FUNCIONARIO) FROM KORVA_RH.FUNCIONARIO");
    std::int64_t pedido = s.Int("SELECT NVL(MAX(SEQUENCIAL_PEDIDO),0) FROM KORVA_VEN.PEDIDO");
    std::int64_t item = s.Int("SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO),0) FROM KORVA_VEN.ITEM_PEDIDO");
    struct Carga {
        int dias;          // before today
        bool fechada;      // sealed and released
        bool parcial;      // its first order typed already
        const char* hora;  // of the load list
    } cargas[] = {{0, false, false, "08:30"}, {0, false, true, "10:15"}, {1, true, false, "14:40"}};
    // Its load lists follow the others; the sequence is drawn past them at the end.
    std::int64_t romaneio = s.Int("SELECT NVL(MAX(SEQUENCIAL_ROMANEIO),0) FROM KORVA_VEN.ROMANEIO") + 1;
    // Which product an order leaves out, and its bags, turn with the load list.
    int cliente = 0, giro = 1;
    for (const Carga& c : cargas) {
        const core::TDateTime dia = today - c.dias;
        // A piece of SQL text, not a value: it is pasted into several statements and takes date
        // arithmetic such as + 1/24 for one hour later. Month and day go in without leading zeros,
        // which Oracle's TO_DATE accepts under this mask.
        const std::string data = "TO_DATE('" + N(core::YearOf(dia)) + "-" + N(core::MonthOf(dia)) + "-" +
                                 N(core::DayOf(dia)) + " " + c.hora + "','YYYY-MM-DD HH24:MI')";
        const std::string placa =
            "(SELECT PLACA FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = " + N(vehicle) + ")";
        // Only a closed list gets a seal and a release: load list 1234 has seal L700234, sealed
        // one hour and released two hours after its own time. The open ones keep all four columns
        // null, the state by which the weighing and weight-file queries recognise a list still
        // pending.
        s.Exec(
            "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, SITUACAO, "
            "CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, CODIGO_MOTORISTA, PLACA_VEICULO, "
            "UF_PLACA, USUARIO_INCLUSAO, DATA_INCLUSAO, LOCAL_EXPEDICAO, NUMERO_LACRE, HORARIO_LACRE, "
            "USUARIO_LIBERACAO_FATURAMENTO, DATA_LIBERACAO_FATURAMENTO) VALUES (" +
            N(romaneio) + ", " + N(e) + ", " + data + ", " + data + ", 'A', 0, " + N(carrier) + ", " + N(vehicle) +
            ", " + N(driver) + ", " + placa + ", 'MS', 'KORVA', " + data + ", 'F', " +
            (c.fechada ? "'L" + N(700000 + romaneio % 1000) + "', " + data + " + 1/24, 'EXPEDICAO', " + data + " + 2/24"
                       : "NULL, NULL, NULL, NULL") +
            ")");
        ++summary.loadLists;
        for (int o = 0; o < 2; ++o) {
            const std::int64_t sp = ++pedido;
            // True for both orders of the closed list and for the first order of the partly typed
            // one. It sets the order's EXPEDIDO flag and, further down, whether its items carry
            // weights.
            const bool digitado = c.fechada || (c.parcial && o == 0);
            // Each order takes the next client by position, so the six orders go to the first six
            // client codes. ROWNUM is applied outside the sorted subquery because Oracle numbers
            // rows before sorting. With fewer than six clients the SELECT yields no row and no
            // order is inserted. The total starts at 0 and is set once the items exist.
            s.Exec(
                "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                "CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, "
                "DATA_PEDIDO, DATA_EMISSAO, SITUACAO, REENTREGA, EXPEDIDO, VALOR_TOTAL, ORDEM_CARREGAMENTO) "
                "SELECT " +
                N(sp) + ", " + N(50000 + sp) + ", " + N(e) + ", C.CODIGO_CLIENTE, NULL, 1, 1, " + N(romaneio) +
                ", TRUNC(" + data + "), TRUNC(" + data + "), 'A', 0, " + (digitado ? "1" : "0") + ", 0, " + N(o + 1) +
                " FROM (SELECT CODIGO_CLIENTE, ROWNUM N FROM (SELECT CODIGO_CLIENTE FROM KORVA_VEN.CLIENTE "
                "ORDER BY CODIGO_CLIENTE)) C WHERE C.N = " +
                N(++cliente));
            ++summary.orders;
            // Three of the four products, a different one left out in each order.
            for (int q = 0; q < 4; ++q) {
                // The gap moves with both order and load list: the first list leaves out indexes 1
                // and 2, the second 2 and 3, the third 3 and 0.
                if (q == (o + giro) % 4) continue;
                const ProdutoOutros& p = kProdutosOutros[q];
                // Bags run from 20 to 60 in tens, bulk from 500 to 1000 kilos in steps of 250. In
                // the second list's first order (giro 2, o 0) the 40 kg feed gets 20 + 10 * 2 = 40
                // bags, and the bulk supplement 500 kg.
                const double pedidos =
                    p.tipo[0] == 'U' ? double(20 + 10 * ((q + o + giro) % 5)) : double(500 + 250 * ((q + o) % 3));
                // These must equal the PESO values inserted for the two bag rows above, since the
                // gross weight is worked out here and not read from the database.
                const double emb = p.embalagem == 1 ? 0.12 : p.embalagem == 2 ? 0.09 : 0;
                // Typed at the page: the bags as ordered, weighed with their bags.
                const double caixas = p.tipo[0] == 'U' ? pedidos : 1;
                const double peso = p.tipo[0] == 'U' ? pedidos * p.pesoLiquido : pedidos;
                // A typed item has its count, net and gross weight; an untyped one has count 0 and
                // null weights, so "not weighed" stays distinct from a weight of zero. Those 40
                // bags of 40 kg give 1600 kg net and 1600 + 40 * 0.12 = 1604.8 kg gross, rounded
                // to the gram.
                db::Binds b{
                    {"I", db::FieldType::Float, db::ParamDir::In, db::Value(double(++item))},
                    {"P", db::FieldType::Float, db::ParamDir::In, db::Value(double(sp))},
                    {"S", db::FieldType::Float, db::ParamDir::In, db::Value(double(produto + q + 1))},
                    {"Q", db::FieldType::Float, db::ParamDir::In, db::Value(pedidos)},
                    {"V", db::FieldType::Float, db::ParamDir::In, db::Value(p.preco)},
                    {"T", db::FieldType::String, db::ParamDir::In, db::Value(p.tipo)},
                    {"X", db::FieldType::Float, db::ParamDir::In, digitado ? db::Value(caixas) : db::Value(0.0)},
                    {"W", db::FieldType::Float, db::ParamDir::In, digitado ? db::Value(peso) : db::Value()},
                    {"B", db::FieldType::Float, db::ParamDir::In,
                     digitado ? db::Value(std::round((peso + caixas * emb) * 1000) / 1000) : db::Value()},
                    {"E", db::FieldType::Float, db::ParamDir::In, db::Value(digitado ? 1.0 : 0.0)}};
                s.Exec(
                    "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
                    "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, "
                    "QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, PESO, VALOR_UNITARIO, EXPEDIDO, MODO_EMBARQUE, "
                    "TIPO_UNIDADE_MEDIDA) VALUES (:I, :P, :S, :Q, :Q, :Q, :X, :W, :B, :Q, :V, :E, 'B', :T)",
                    b);
                ++summary.items;
            }
            // Rounding each item to cents before summing keeps the order total equal to the sum of
            // its item amounts; rounding only the sum could differ by a cent.
            s.Exec(
                "UPDATE KORVA_VEN.PEDIDO P SET VALOR_TOTAL = (SELECT SUM(ROUND(I.QUANTIDADE * I.VALOR_UNITARIO, 2)) "
                "FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) "
                "WHERE P.SEQUENCIAL_PEDIDO = " +
                N(sp));
        }
        ++romaneio;
        ++giro;
    }
}

// The page "Transporte" of the frigorífico's load lists: its own carrier makes the
// MDF-e; the products' NCM and EANs inside the company's GS1 range; cargo type and
// first CEP from the company's parameters.
void Transporte(Sql& s) {
    // The carrier is found by sharing its CGC with the company, so both rows must exist already;
    // otherwise the update changes nothing.
    s.Exec(
        "UPDATE KORVA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1 WHERE GERA_MDFE_AUTOMATICO = 1 AND CGC = "
        "(SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = " +
        N(kEmpresaFrigorifico) + ")");
    // Every product's NCM, the feed and salt of the other business's too (DemoCadastros.cpp).
    TributosProdutos(s.Engine());
    // Touches only products still without a value, so it must follow the product inserts.
    s.Exec("UPDATE KORVA_MAT.PRODUTO SET NATUREZA = 'P' WHERE NATUREZA IS NULL");
    s.Exec(
        "INSERT INTO KORVA_MAT.EAN_HOMOLOGADO (ID_EAN_HOMOLOGADO, CONTRATO, PRODUTO_INICIAL, PRODUTO_FINAL, PADRAO) "
        "VALUES (1, '7898114', 1, 9999, 13)");
    // EAN-13: the range's prefix, the product's code as the item number, the check digit.
    s.Exec(
        "INSERT INTO KORVA_VEN.PRODUTO_EAN (ID_PRODUTO_EAN, SEQUENCIAL_PRODUTO, CODIGO_EMPRESA, CODIGO_EAN, "
        "PADRAO_CODIGO_BARRA) "
        "SELECT P.SEQUENCIAL_PRODUTO, P.SEQUENCIAL_PRODUTO, " +
        N(kEmpresaFrigorifico) +
        ", '7898114' || LPAD(P.CODIGO_PRODUTO, 5, '0'), 'EA' FROM KORVA_MAT.PRODUTO P "
        "WHERE P.SEQUENCIAL_PRODUTO <= 10");
    // The insert above leaves twelve digits, and this appends the thirteenth: even positions count
    // three times, odd ones once. Code 101 gives 789811400101, 3 * 19 + 21 = 78, check digit 2;
    // the outer MOD turns a 10 into 0. There is no WHERE, so it relies on the table holding only
    // twelve-digit codes, and running it twice would append a second digit.
    s.Exec(
        "UPDATE KORVA_VEN.PRODUTO_EAN SET CODIGO_EAN = CODIGO_EAN || MOD(10 - MOD("
        "3 * (TO_NUMBER(SUBSTR(CODIGO_EAN,2,1)) + TO_NUMBER(SUBSTR(CODIGO_EAN,4,1)) + "
        "TO_NUMBER(SUBSTR(CODIGO_EAN,6,1)) "
        "+ TO_NUMBER(SUBSTR(CODIGO_EAN,8,1)) + TO_NUMBER(SUBSTR(CODIGO_EAN,10,1)) + "
        "TO_NUMBER(SUBSTR(CODIGO_EAN,12,1))) "
        "+ TO_NUMBER(SUBSTR(CODIGO_EAN,1,1)) + TO_NUMBER(SUBSTR(CODIGO_EAN,3,1)) + TO_NUMBER(SUBSTR(CODIGO_EAN,5,1)) "
        "+ TO_NUMBER(SUBSTR(CODIGO_EAN,7,1)) + TO_NUMBER(SUBSTR(CODIGO_EAN,9,1)) + TO_NUMBER(SUBSTR(CODIGO_EAN,11,1)), "
        "10), 10)");
    // MIN over no matching product gives NULL, so the predominant product stays empty when nothing
    // is classified 'CCO'.
    s.Exec(
        "UPDATE KORVA_VEN.PARAMETROS SET TIPO_CARGA = '03', PREENCHER_CEP_AUTOMATICAMENTE = 1, "
        "SEQ_PRODUTO_PREDOMINANTE = (SELECT MIN(SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO WHERE "
        "TIPO_CLASSIFICACAO = 'CCO') WHERE CODIGO_EMPRESA = " +
        N(kEmpresaFrigorifico));
}

// The trucks of the pending load lists of today and yesterday, weighed on the weighbridge
// with what their weight files will give (net = the ordered kilos of the open orders,
// boxes without tare), under a category the invoicing checks; not linked yet, as the
// expedition links its weighing in the closing window. Created at the day's start, as
// a weighing is usable only from the day it was opened.
void Pesagens(Sql& s, core::TDateTime today) {
    // The category key is fixed before its insert because the weighings below refer to it.
    const std::int64_t categoria =
        s.Int("SELECT NVL(MAX(ID_CATEGORIA_PESAGEM),0) FROM KORVA_PEC.CATEGORIA_PESAGEM") + 1;
    s.Exec("INSERT INTO KORVA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, DESCRICAO, CONFERE_FATURAMENTO) VALUES (" +
           N(categoria) + ", 'EXPEDICAO DE PRODUTO ACABADO', 1)");
    const std::int64_t primeira = s.Int("SELECT NVL(MAX(ID_PESAGEM),0) FROM KORVA_PEC.PESAGEM");
    db::Binds b{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(today - 1)}};
    // Empty weight is invented but repeatable, from 9000 to 15999 kg: load list 100 gives 9000 +
    // 13700 mod 7000 = 15700. The truck is weighed empty an hour before the list's time and loaded
    // an hour after. ROWNUM numbers the already sorted subquery, so keys follow the load lists.
    // NVL on RAMO_ATIVIDADE matters: a null compared with <> would drop the company's lists.
    s.Exec(
        "INSERT INTO KORVA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, PLACA, "
        "UF_PLACA, DATA_TARA, TARA, DATA_PESO_BRUTO, PESO_BRUTO, PESO_LIQUIDO, CANCELADO, OBSERVACAO) "
        "SELECT " +
            N(primeira) + " + ROWNUM, X.CODIGO_EMPRESA, " + N(categoria) +
            ", TRUNC(X.DATA), X.PLACA_VEICULO, X.UF_PLACA, X.DATA - 1/24, X.TARA, X.DATA + 1/24, "
            "X.TARA + X.CARGA, X.CARGA, 0, 'ROMANEIO ' || X.SEQUENCIAL_ROMANEIO "
            "FROM (SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA, R.PLACA_VEICULO, R.UF_PLACA, "
            "9000 + MOD(R.SEQUENCIAL_ROMANEIO * 137, 7000) TARA, "
            "(SELECT NVL(SUM(I.QUANTIDADE),0) FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I "
            "WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND P.SITUACAO = 'A' "
            "AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) CARGA "
            "FROM KORVA_VEN.ROMANEIO R, KORVA_FIS.EMPRESA E "
            "WHERE R.DATA >= :D AND R.SITUACAO = 'A' AND R.NUMERO_LACRE IS NULL "
            "AND R.USUARIO_LIBERACAO_FATURAMENTO IS NULL AND R.ID_PESAGEM IS NULL AND R.PLACA_VEICULO IS NOT NULL "
            "AND E.CODIGO_EMPRESA = R.CODIGO_EMPRESA AND NVL(E.RAMO_ATIVIDADE,' ') <> 'OUTR' "
            "ORDER BY R.SEQUENCIAL_ROMANEIO) X",
        b);
}

// The demo's own lot rows and the invoice run's items took the keys of their order items;
// the weight import and the note window draw theirs from the sequences, which go past them
// (one statement, a number per row read).
void PassaSequencia(Sql& s, const std::string& tabela, const std::string& chave, const std::string& sequencia) {
    // The names are pasted into the SQL as text, so callers pass fixed identifiers. An empty table
    // gives 0, and then neither loop below draws a number.
    const std::int64_t maior = s.Int("SELECT NVL(MAX(" + chave + "),0) FROM " + tabela);
    std::int64_t ultimo = 0;
    db::Binds none;
    // ITEM_PEDIDO serves only as a supply of rows. With a highest key of 500, 480 matching rows
    // and an unused sequence starting at 1 with step 1, this query draws up to 480 and the single
    // draws after it go on to 500, so the next user gets 501. The second loop ends only if the
    // sequence ascends.
    db::ExecResult r = s.Engine().Execute(
        "SELECT " + sequencia + ".NEXTVAL FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO <= " + N(maior),
        none);
    while (r.rows && r.rows->Next()) ultimo = r.rows->Get(0).IsInteger() ? r.rows->Get(0).Integer() : 0;
    while (ultimo < maior) ultimo = s.Int("SELECT " + sequencia + ".NEXTVAL FROM DUAL");
}

}  // namespace

// A today of 0 means the current date, cut to midnight so that day offsets land on whole days.
// Outros comes before Transporte, which also completes that company's products. The sequences come
// last because each reads the highest key at that moment; rows with hand-picked keys added
// afterwards could collide with later draws.
void Fechamento(db::Engine& engine, const Options& options, Summary& summary) {
    Sql s(engine);
    const core::TDateTime today = core::DateOf(options.today != 0 ? options.today : core::Now());
    Outros(s, today, summary);
    NotasEmPapel(engine, summary);
    Transporte(s);
    Pesagens(s, today);
    PassaSequencia(s, "KORVA_VEN.ITEM_PEDIDO_LOTE", "ID_ITEM_PEDIDO_LOTE", "KORVA_VEN.SQ_ITEM_PEDIDO_LOTE");
    PassaSequencia(s, "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", "KORVA_VEN.SQ_ITEM_SAIDA_PRODUTO");
}

// Exact match on the product code. The answer decides both the weight limit per piece and the
// packaging weight in the scale files.
bool EhPeca(const std::string& produto) {
    for (const char* p : kProdutosPeca)
        if (produto == p) return true;
    return false;
}

// Returns the number of files written, one per order that has items; with no open order the folder
// is still created and the result is 0.
int EscreveArquivosPeso(db::Engine& engine, const std::string& pasta, core::TDateTime today) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing folder is no error here, so repeated runs pass; files of the same orders are
    // then written again.
    fs::create_directories(pasta, ec);
    if (ec) throw core::Exception("não foi possível criar a pasta dos arquivos de peso " + pasta + ": " + ec.message());
    const core::TDateTime dia = core::DateOf(today != 0 ? today : core::Now());
    // Midnight of the day before, so load lists of yesterday, today and later are taken.
    db::Binds b{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(dia - 1)}};
    // The open orders of the load lists still waiting for their seal, in the companies
    // that weigh at the expedition.
    db::ExecResult r = engine.Execute(
        "SELECT P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO, PR.CODIGO_PRODUTO, NVL(I.QUANTIDADE,0), "
        "TO_CHAR(R.DATA - 1,'YYYYMMDD') "
        "FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR, "
        "KORVA_FIS.EMPRESA E "
        "WHERE R.DATA >= :D AND R.SITUACAO = 'A' AND R.NUMERO_LACRE IS NULL "
        "AND R.USUARIO_LIBERACAO_FATURAMENTO IS NULL AND E.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        "AND NVL(E.RAMO_ATIVIDADE,' ') <> 'OUTR' AND P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO "
        "AND P.SITUACAO = 'A' AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "ORDER BY P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO",
        b);
    // data is the day before the load list's date, already formatted as YYYYMMDD by the query.
    struct Linha {
        std::int64_t pedido, item;
        std::string produto, data;
        double quantidade;
    };
    std::vector<Linha> linhas;
    while (r.rows && r.rows->Next()) {
        // The quantity may arrive as an integer or a floating value, depending on what the
        // database returns, so both are read.
        const db::Value& q = r.rows->Get(3);
        linhas.push_back({Chave64(r.rows->Get(0)), Chave64(r.rows->Get(1)), r.rows->Get(2).Text(),
                          r.rows->Get(4).Text(), q.IsInteger() ? double(q.Integer()) : q.Float()});
    }
    int arquivos = 0;
    // Each order's file appears whole, as the scales would leave it.
    std::string caminho, conteudo;
    // Writes the order collected so far and empties the buffer. The first call finds no path and
    // writes nothing; the call after the loop is what saves the last order.
    auto grava = [&] {
        if (!caminho.empty()) core::WriteWholeFile(caminho, conteudo);
        conteudo.clear();
    };
    std::int64_t aberto = -1;
    for (const Linha& l : linhas) {
        // Grouping by change of order works only because the query sorts by order first; unsorted
        // rows would reopen a file name and overwrite its earlier lines.
        if (l.pedido != aberto) {
            grava();
            char nome[32];
            std::snprintf(nome, sizeof nome, "%06lld.EXP", static_cast<long long>(l.pedido));
            caminho = (fs::path(pasta) / nome).string();
            aberto = l.pedido;
            ++arquivos;
        }
        // Boxes of up to 30 kg whose weights add up to the ordered kilos, to the gram; the
        // carcass and its quarters hang on hooks: pieces of up to 130 kg, no packaging.
        const bool pecas = EhPeca(l.produto);
        // From here on weights are whole grams, so the division into boxes loses nothing to
        // floating-point rounding.
        const std::int64_t gramas = std::llround(l.quantidade * 1000);
        const std::int64_t limite = pecas ? 130000 : 30000;
        // Rounds the division up: 70 kg in boxes gives (70000 + 29999) / 30000 = 3. An item with
        // quantity 0 still gets one line, with weight zero.
        std::int64_t caixas = std::max<std::int64_t>(1, (gramas + limite - 1) / limite);
        // The box number has three columns in the line. Past the cap the boxes grow heavier than
        // the limit, but their sum stays the ordered weight.
        if (caixas > 999) caixas = 999;
        for (std::int64_t c = 0; c < caixas; ++c) {
            // The remainder is handed out one gram at a time to the first boxes: 70000 g in 3
            // boxes gives 23334, 23333 and 23333.
            const std::int64_t g = gramas / caixas + (c < gramas % caixas ? 1 : 0);
            char peso[48], linha[160];
            std::snprintf(peso, sizeof peso, "%04lld,%03lld", static_cast<long long>(g / 1000),
                          static_cast<long long>(g % 1000));
            // Columns are fixed, so widths and blank fillers must not shift: 75 characters plus
            // CRLF while the order number fits six digits. The item key keeps its last eight
            // digits and the product code is padded or cut to four. A box of 23334 g reads
            // 0023,334 with 000,450 of packaging. The time is made up from the box index, hours 06
            // to 17: the eleventh box gets 1610.
            std::snprintf(linha, sizeof linha, "%06lld %08lld %03lld%9s%-4.4s%6s%-8s %-7s %-3s%4s%-8s %02lld%02lld\r\n",
                          static_cast<long long>(l.pedido), static_cast<long long>(l.item % 100000000),
                          static_cast<long long>(c + 1), "", l.produto.c_str(), "", peso, pecas ? "000,000" : "000,450", "001", "",
                          l.data.c_str(), static_cast<long long>(6 + c % 12), static_cast<long long>(c * 7 % 60));
            conteudo += linha;
        }
    }
    grava();
    return arquivos;
}

}  // namespace demo
