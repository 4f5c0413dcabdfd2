// Four hand-typed purchase invoices of company 1, open, entered 75 days ago (before the 60
// days the list opens on), each showing one kind of item, by SQL after every draw (no draw):
//   31001 from CURTUME VALE VERDE (MT, 12 % into MS): 50 wooden pallets for use at 20,00,
//         CFOP 2556, ICMS 12 % of 1.000,00 = 120,00, DIFAL worked inside the destination
//         rate of 18 % plus 2 % for the poverty fund, all of it to the destination;
//   31002 from KORVA AGRONEGOCIOS TRANSPORTES: moving of goods for 1.000,00, CFOP 1933, INSS
//         retained at 11 % (110,00) less 30,00 the judicial process of company 1 suspends;
//   31003 from a foreign maker: 2 boning knives sets, CFOP 3102, import declaration cleared
//         at Santos, two additions of the maker;
//   31004 from FRIGOSUL: 120 kg of casing kept by batch, in two batches of 80 and 40 kg.
// Amounts in whole cents, worked here by the formulas the item form follows. Keys no row
// holds; the sequences are drawn past them.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

// a * b / c in cents, halves away from zero (positive amounts).
long long Cents(long long a, long long b, long long c) { return c == 0 ? 0 : (2 * a * b + c) / (2 * c); }

// Amounts stay whole cents through every sum and turn into a double only here, as they are bound,
// so no rounding error builds up between steps: 12000 is bound as 120.0.
double Reais(long long centavos) { return double(centavos) / 100.0; }

// A numeric input bind with an empty value, for an optional reference whose lookup found nothing.
// The statement keeps its placeholder and its bind list the same length either way.
db::Bind Nulo(const char* nome) { return db::Bind{nome, db::FieldType::Float, db::ParamDir::In, db::Value()}; }

// Filled by position in braces at each call, so the order of the fields matters: swapping the last
// two would turn goods into services without a compile error.
struct Nota {
    std::int64_t chave;
    int numero;
    std::int64_t fornecedor;
    int categoria;
    // In cents. Their sum becomes the invoice's VALOR_TOTAL, so each must match what the invoice's
    // item is inserted with.
    long long produtos, servicos;
};

// One date serves as both issue and entry date, because :D stands twice in the statement and is
// bound once. The totals come from the caller and are not summed from items, so a changed item
// value needs the same change here. Discounts, freight, expenses and IPI are fixed at zero, which
// is why goods plus services is the whole total.
void InsereNota(db::Engine& e, const Nota& n, double entrada) {
    Executa(e,
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
            "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, "
            "DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_IPI, "
            "VALOR_SERVICO, SUBSTITUICAO_ICMS, SITUACAO, ORIGEM, CONFERIDA, TIPO_FRETE, CODIGO_INDICE, IMPORTADA, "
            "RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, TIPO_DOCUMENTOS_RELACIONADOS) VALUES "
            "(:K, 1, :F, :C, 1, :N, '1', 'NF', :D, :D, :T, :V, 0, 0, 0, 0, :S, 0, 'A', 'M', 'S', 'C', 1, 0, 0, 0, 0, "
            "'NE')",
            {BindChave("K", n.chave), BindChave("F", n.fornecedor), BindNumero("C", n.categoria),
             BindNumero("N", n.numero), BindData("D", entrada), BindNumero("T", Reais(n.produtos)),
             BindNumero("V", Reais(n.produtos + n.servicos)), BindNumero("S", Reais(n.servicos))});
}

// The columns every item sets; the kind's own columns are updated after.
void InsereItem(db::Engine& e, std::int64_t item, std::int64_t nota, std::int64_t material, std::int64_t almox,
                const char* unidade, int cfop, long long quantidade, long long valor, int icms) {
    // A rate of zero means no ICMS at all: the base goes to zero with the tax, instead of keeping
    // the item's value. With 100000 cents at 12 the base is 100000 and the tax 12000; at 0 both
    // are 0, and the tax situation bound below turns from 000 to 090.
    const long long base = icms > 0 ? valor : 0, imposto = Cents(base, icms, 100);
    // The unit price is derived from the total, so quantidade must not be zero: 4.620,00 over 120
    // gives 38,50. The same unit and quantity fill the entry, conversion and stock columns, so no
    // conversion takes place between them.
    Executa(e,
            "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, CODIGO_UNIDADE_MEDIDA, CODIGO_NATUREZA_OPERACAO, "
            "CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, "
            "QUANTIDADE_UND, QUANTIDADE_CONVERSAO, QUANTIDADE, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, "
            "DESCONTO_NOTA, DESPESAS_ACESSORIAS, ACRESCIMO_NOTA, ICMS, CODIGO_TIPO_TRIBUTACAO, CREDITA_ICMS, "
            "BASE_CALCULO_ICMS, VALOR_ICMS_NFE, VALOR_UNITARIO, TRIBUTACAO_ALTERADA_MANUAL, VALOR_DESCONTO_ITEM) VALUES "
            "(:I, :N, 1, :M, :A, :U, :U, :C, :CST, '03', '98', '98', :Q, :Q, :Q, :P, :V, :V, 0, 0, 0, :AL, 1, 0, :B, "
            ":IC, :P, 0, 0)",
            {BindChave("I", item), BindChave("N", nota), BindChave("M", material), BindChave("A", almox),
             BindTexto("U", unidade), BindNumero("C", cfop), BindTexto("CST", icms > 0 ? "000" : "090"),
             BindNumero("Q", double(quantidade)), BindNumero("P", Reais(valor) / double(quantidade)),
             BindNumero("V", Reais(valor)), BindNumero("AL", icms), BindNumero("B", Reais(base)),
             BindNumero("IC", Reais(imposto))});
}

// Returns the new key for the item that will use it. The lote flag is 'S' for a material kept by
// batch and 'N' otherwise; nome fills both the name and the description.
std::int64_t NovoMaterial(db::Engine& e, const char* nome, const char* unidade, std::int64_t almox, const char* lote) {
    // The key is asked for and its row inserted within the same call, so by the next call this key
    // is already taken in the table.
    const std::int64_t m = ChavesLivres(e, "KORVA_MAT.MATERIAL", "CODIGO_MATERIAL", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, NOME, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CODIGO_ALMOXARIFADO, "
            "SITUACAO, TIPO_MATERIAL, UTILIZA_LOTE_VALIDADE) VALUES (:M, :D, :D, :U, :A, 'D', 'M', :L)",
            {BindChave("M", m), BindTexto("D", nome), BindTexto("U", unidade), BindChave("A", almox), BindTexto("L", lote)});
    // Ties the material to the same warehouse its items enter. No quantity is given here, and none
    // of the invoices below updates this row.
    Executa(e, "INSERT INTO KORVA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES (:M, :A, '1')",
            {BindChave("M", m), BindChave("A", almox)});
    // Returned only after both rows are in, so a caller holds the key of a material that already
    // has its stock row.
    return m;
}

}  // namespace

// The order of the steps follows the keys: warehouse, materials and the foreign maker first, then
// each invoice with its item and the item's details, and the sequences last. hoje counts in days,
// as the additions and subtractions on it show.
void NotaEntradaTransacoes(db::Engine& e, double hoje) {
    // Checked before the first insert, so a demo without one of these rows is left untouched and
    // not half filled. The suppliers are those of 31001, 31004 and 31002, in that order; the one
    // of 31003 is created below and needs no check.
    for (const char* existe : {"SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9006",
                               "SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9001",
                               "SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 4",
                               "SELECT 1 FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1"})
        if (Escalar(e, existe).IsNull()) return;
    // The single reference date of all four invoices. The import dates are counted back from it,
    // while the batch expiry dates count from hoje.
    const double entrada = hoje - 75;
    // One new warehouse holds all four materials and receives all four items, so it has to exist
    // before either.
    const std::int64_t almox = ChavesLivres(e, "KORVA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO", 1)[0];
    Executa(e, "INSERT INTO KORVA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, TIPO_ALMOXARIFADO, CODIGO_EMPRESA) "
               "VALUES (:A, 'ALMOXARIFADO DE MANUTENCAO', 'P', 1)",
            {BindChave("A", almox)});
    // Only the casing further down is flagged for batches, matching the two batch rows its item
    // gets; these first three have none.
    const std::int64_t palete = NovoMaterial(e, "PALETE DE MADEIRA PBR 1,00 X 1,20", "UN", almox, "N");
    const std::int64_t movimentacao = NovoMaterial(e, "SERVICO DE MOVIMENTACAO DE CARGAS", "SV", almox, "N");
    const std::int64_t facas = NovoMaterial(e, "JOGO DE FACAS DE DESOSSA INOX", "JG", almox, "N");
    const std::int64_t tripa = NovoMaterial(e, "TRIPA NATURAL SALGADA BOVINA", "KG", almox, "S");

    // The foreign maker, its supplier code and entity.
    const std::int64_t entidade = ChavesLivres(e, "KORVA_VEN.ENTIDADE", "ID_ENTIDADE", 1)[0];
    // The maker has two keys that are not interchangeable: this supplier code, which the invoice
    // carries, and the entity key above, which the additions carry as manufacturer.
    const std::int64_t estrangeiro = ChavesLivres(e, "KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", 1)[0];
    // The entity goes in before the supplier, whose row refers to it. Its own key doubles as its
    // CODIGO_ENTIDADE.
    Executa(e, "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE, TIPO_ENTIDADE, CODIGO_PAIS, "
               "CIDADE, UF) VALUES (:E, 'SOLINGEN MESSERWERK GMBH', 1, :E, 'E', 230, 'SOLINGEN', 'EX')",
            {BindChave("E", entidade)});
    // Repeats the entity's name as RAZAO_SOCIAL; a change to one literal has to be made in both.
    Executa(e, "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, SITUACAO, TIPO_PESSOA) "
               "VALUES (:F, :E, 'SOLINGEN MESSERWERK GMBH', 'A', 'J')",
            {BindChave("F", estrangeiro), BindChave("E", entidade)});

    // All four keys are taken in one request, since none of the rows exists yet. Position binds
    // the two lists: notas[k] owns itens[k], from 31001 at 0 to 31004 at 3.
    const std::vector<std::int64_t> notas = ChavesLivres(e, "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", 4);
    const std::vector<std::int64_t> itens = ChavesLivres(e, "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA", 4);

    // 31001: the DIFAL inside the destination rate. G = 1.000,00 - 120,00; J = (18 + 2) %;
    // base = G / (1 - J); T = J x base - 120,00; poverty 2 % of the goods; the rest, all of it
    // shared to the destination, to the destination; nothing to the start state.
    const long long goods = 100000, icmsOrigem = Cents(goods, 12, 100);
    // The tax is part of its own base, hence the division by 80 %: (100000 - 12000) x 100 / 80 =
    // 110000, or 1.100,00.
    const long long baseDifal = Cents(goods - icmsOrigem, 100, 100 - 20);
    // 20 % of 110000 is 22000, less the 12000 already due at origin leaves 10000. The poverty part
    // is 2 % of the goods and not of the enlarged base: 2000.
    const long long difal = Cents(baseDifal, 20, 100) - icmsOrigem, pobreza = Cents(goods, 2, 100);
    // The destination gets 10000 - 2000 = 8000. The start state's share is what remains after it,
    // so it comes to 0 and the three parts always add up to difal.
    const long long destino = difal - pobreza, inicio = difal - pobreza - destino;
    InsereNota(e, {notas[0], 31001, 9006, 105, goods, 0}, entrada);
    // The rate of 12 makes InsereItem store the same 120,00 of ICMS that was subtracted above, so
    // the two have to change together.
    InsereItem(e, itens[0], notas[0], palete, almox, "UN", 2556, 50, goods, 12);
    // Runs after InsereItem, because an UPDATE on a missing key changes nothing. The rates are
    // literals repeating the figures used above: DIFERENCIAL_ALIQUOTA is 18 - 12 = 6, without the
    // 2 of the poverty fund.
    Executa(e,
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET FORMA_CALCULO_DIFAL = 'D', DIFAL_ALIQUOTA_ICMS_DESTINO = 18, "
            "DIFAL_ALIQUOTA_INTERESTADUAL = 12, DIFAL_PERCENTUAL_PARTILHA = 100, DIFAL_PERCENTUAL_POBREZA = 2, "
            "DIFAL_ALIQUOTA_REDUCAO_DESTINO = 0, DIFAL_BASE_ICMS_DESTINO = :B, DIFAL_VALOR_ICMS_DESTINO = :D, "
            "DIFAL_VALOR_ICMS_INICIO = :I, DIFAL_VALOR_COMBATE_POBREZA = :P, ALIQUOTA_ICMS_INTERNO = 18, "
            "ALIQUOTA_ESTADO_ORIGEM = 12, DIFERENCIAL_ALIQUOTA = 6 WHERE SEQUENCIAL_ITEM_ENTRADA = :K",
            {BindNumero("B", Reais(baseDifal)), BindNumero("D", Reais(destino)), BindNumero("I", Reais(inicio)),
             BindNumero("P", Reais(pobreza)), BindChave("K", itens[0])});

    // 31002: 11 % of the service, less the part the judicial process (indicator 01) of
    // company 1 suspends; no additional retention.
    const long long servico = 100000, principal = Cents(servico, 11, 100), suspenso = 3000;
    // The whole amount is passed as services, so TOTAL_PRODUTOS is 0 while VALOR_TOTAL is still
    // 1.000,00.
    InsereNota(e, {notas[1], 31002, 4, 105, 0, servico}, entrada);
    // A quantity of 1 makes the unit price equal to the total, and the zero rate leaves the item
    // without an ICMS base.
    InsereItem(e, itens[1], notas[1], movimentacao, almox, "SV", 1933, 1, servico, 0);
    // MIN without GROUP BY returns one row even when nothing matches, holding null. The item is
    // then stored with no tax type instead of the run stopping.
    const db::Value tipo = Escalar(e, "SELECT MIN(CODIGO_TIPO_IMPOSTO) FROM KORVA_FIS.TIPO_IMPOSTO WHERE ENTRADA = 1 "
                                      "AND REINF_RETENCAO_PREVIDENCIARIA = 1");
    // A null result is handled the same way: the process row below is still inserted, with its
    // reference to the suspension left empty.
    const db::Value suspensao =
        Escalar(e, "SELECT MIN(S.ID_REINF_PROCESSO_SUSPENSAO) FROM KORVA_FIS.REINF_PROCESSO_SUSPENSAO S JOIN "
                   "KORVA_FIS.REINF_PROCESSO P ON P.ID_REINF_PROCESSO = S.ID_REINF_PROCESSO WHERE P.CODIGO_EMPRESA = 1 "
                   "AND S.CODIGO_INDICATIVO_SUSPENSAO = '01'");
    // :TP fills both the principal total and the general total, which agree only because the
    // additional retention is zero: 110,00 - 30,00 = 80,00.
    Executa(e,
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET CODIGO_TIPO_IMPOSTO = :T, CODIGO_TIPO_SERVICO = 100000026, "
            "PREV_BASE_CALCULO = :B, PREV_ALIQUOTA = 11, PREV_RETENCAO_PRINCIPAL = :R, PREV_RETENCAO_SUBCONTRATADO = 0, "
            "PREV_VALOR_PROCESSO_PRINCIPAL = :S, PREV_TOTAL_PRINCIPAL = :TP, PREV_RETENCAO_ADICIONAL = 0, "
            "PREV_VALOR_PROCESSO_ADICIONAL = 0, PREV_TOTAL_ADICIONAL = 0, PREV_TOTAL_GERAL = :TP "
            "WHERE SEQUENCIAL_ITEM_ENTRADA = :K",
            {tipo.IsNull() ? Nulo("T") : BindChave("T", Chave64(tipo)), BindNumero("B", Reais(servico)),
             BindNumero("R", Reais(principal)), BindNumero("S", Reais(suspenso)),
             BindNumero("TP", Reais(principal - suspenso)), BindChave("K", itens[1])});
    // The detail behind PREV_VALOR_PROCESSO_PRINCIPAL. Both take suspenso, so the item's 30,00
    // equals the sum of its process rows.
    const std::int64_t processo = ChavesLivres(e, "KORVA_MAT.ITEM_ENTRADA_PROCESSO", "ID_ITEM_ENTRADA_PROCESSO", 1)[0];
    Executa(e, "INSERT INTO KORVA_MAT.ITEM_ENTRADA_PROCESSO (ID_ITEM_ENTRADA_PROCESSO, SEQUENCIAL_ITEM_ENTRADA, "
               "ID_REINF_PROCESSO_SUSPENSAO, TIPO, VALOR) VALUES (:P, :I, :S, 'P', :V)",
            {BindChave("P", processo), BindChave("I", itens[1]),
             suspensao.IsNull() ? Nulo("S") : BindChave("S", Chave64(suspensao)), BindNumero("V", Reais(suspenso))});

    // 31003: the import declaration cleared at Santos, two additions of the maker.
    const long long importado = 486000, ii = Cents(importado, 18, 100);
    // The import duty is not added to the invoice: its total stays at 4.860,00, and the 18 %
    // (874,80) is kept on the item alone.
    InsereNota(e, {notas[2], 31003, estrangeiro, 101, importado, 0}, entrada);
    // Two sets for 4.860,00 give a unit price of 2.430,00.
    InsereItem(e, itens[2], notas[2], facas, almox, "JG", 3102, 2, importado, 0);
    // Registration comes 12 days before entry and clearance 9 days before, so the dates run in
    // order: registered, cleared, entered. The exporter is stored twice, by supplier code in :F
    // and by entity in :E.
    Executa(e,
            "UPDATE KORVA_MAT.ITEM_ENTRADA SET NUMERO_DI = '2412345678', TIPO_DI = 0, DATA_REGISTRO_DI = :R, "
            "UF_DESEMBARACO = 'SP', LOCAL_DESEMBARACO = 'PORTO DE SANTOS', DATA_DESEMBARACO = :D, "
            "CODIGO_FORNECEDOR_EXPORTADOR = :F, ID_ENTIDADE_EXPORTADOR = :E, TPVIA_TRANSPORTE_INTERMEDIARIO = 1, "
            "IMPORT_TIPO_INTERMEDIADOR = 1, BASE_CALCULO_IMPORTACAO = :B, VALOR_IMPOSTO_IMPORTACAO = :II "
            "WHERE SEQUENCIAL_ITEM_ENTRADA = :K",
            {BindData("R", entrada - 12), BindData("D", entrada - 9), BindChave("F", estrangeiro),
             BindChave("E", entidade), BindNumero("B", Reais(importado)), BindNumero("II", Reais(ii)),
             BindChave("K", itens[2])});
    const std::vector<std::int64_t> adicoes = ChavesLivres(e, "KORVA_MAT.ITEM_ENTRADA_ADICAO", "ID_ITEM_ENTRADA_ADICAO", 2);
    // Additions are numbered from 1 while the keys are indexed from 0. Here :F carries the entity
    // key, unlike :F in the update above, which carries the supplier code.
    for (int k = 0; k < 2; ++k)
        Executa(e, "INSERT INTO KORVA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, "
                   "NUMERO_ADICAO, CODIGO_FABRICANTE, DESCONTO) VALUES (:A, :I, :N, :F, 0)",
                {BindChave("A", adicoes[size_t(k)]), BindChave("I", itens[2]), BindNumero("N", k + 1),
                 BindChave("F", entidade)});

    // 31004: 120 kg at 38,50 in two batches of its product, expiring in 6 and 8 months.
    const long long quilos = 120, tripas = quilos * 3850;
    // 120 x 3850 = 462000 cents, so the invoice is worth 4.620,00.
    InsereNota(e, {notas[3], 31004, 9001, 101, tripas, 0}, entrada);
    // The 12 % rate gives an ICMS of 554,40 on the full value.
    InsereItem(e, itens[3], notas[3], tripa, almox, "KG", 1102, quilos, tripas, 12);
    // Batches refer to a product and not to a material, so the casing needs one before they go in.
    // The insert copies its tax columns from the lowest-keyed product coded 0202 and relies on
    // that product being there: without it the SELECT returns no row to insert.
    const std::int64_t produto = ChavesLivres(e, "KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", 1)[0];
    // Taxed as the plant's own beef products are.
    Executa(e, "INSERT INTO KORVA_MAT.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_MATERIAL, "
               "PESO_LIQUIDO, ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, CODIGO_SITUACAO_PIS_COFINS) "
               "SELECT :P, 'TRIPA-SAL', 'TRIPA NATURAL SALGADA BOVINA', 'KG', :M, 1, B.ID_CLASSIFICACAO_FISCAL, "
               "B.SEQUENCIAL_GRUPO_ICMS, B.CODIGO_SITUACAO_PIS_COFINS FROM KORVA_MAT.PRODUTO B WHERE "
               "B.SEQUENCIAL_PRODUTO = (SELECT MIN(SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO WHERE CODIGO_PRODUTO = '0202')",
            {BindChave("P", produto), BindChave("M", tripa)});
    const std::vector<std::int64_t> lotes = ChavesLivres(e, "KORVA_MAT.LOTE_VALIDADE", "ID_LOTE_VALIDADE", 2);
    // The second batch is the remainder, so the two always add up to the item's quantity: 80 + 40
    // = 120.
    const long long partes[] = {80, quilos - 80};
    // k moves the expiry and the factory number together: TS2401 expires at hoje + 180 and TS2402
    // at hoje + 240.
    for (int k = 0; k < 2; ++k)
        Executa(e, "INSERT INTO KORVA_MAT.LOTE_VALIDADE (ID_LOTE_VALIDADE, SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_PRODUTO, "
                   "QUANTIDADE, DATA_VALIDADE, NUMERO_LOTE_FABRICA) VALUES (:L, :I, :P, :Q, :V, :F)",
                {BindChave("L", lotes[size_t(k)]), BindChave("I", itens[3]), BindChave("P", produto),
                 BindNumero("Q", double(partes[k])), BindData("V", hoje + 180 + 60 * k),
                 BindTexto("F", "TS" + std::to_string(2401 + k))});

    // Has to come after every insert, since each sequence is moved past the highest key its table
    // holds at this moment. Run earlier, it would miss the keys taken above, and a later NEXTVAL
    // could return one of them. NVL gives 0 for an empty table.
    for (const auto& [sequencia, tabela, coluna] :
         {std::tuple{"KORVA_MAT.SQ_NOTA_ENTRADA", "KORVA_MAT.NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"},
          std::tuple{"KORVA_MAT.SQ_ITEM_ENTRADA", "KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA"},
          std::tuple{"KORVA_MAT.SQ_ITEM_ENTRADA_PROCESSO", "KORVA_MAT.ITEM_ENTRADA_PROCESSO", "ID_ITEM_ENTRADA_PROCESSO"},
          std::tuple{"KORVA_MAT.SQ_ITEM_ENTRADA_ADICAO", "KORVA_MAT.ITEM_ENTRADA_ADICAO", "ID_ITEM_ENTRADA_ADICAO"},
          std::tuple{"KORVA_MAT.SQ_LOTE_VALIDADE", "KORVA_MAT.LOTE_VALIDADE", "ID_LOTE_VALIDADE"}})
        SequenciaAlem(e, sequencia, Chave64(Escalar(e, std::string("SELECT NVL(MAX(") + coluna + "), 0) FROM " + tabela)));
}

}  // namespace demo
