/*
 * Gives one open load list an export warehouse by SQL, and writes the fixed-width return file that
 * the warehouse would send for it. Armazem picks the load list, then inserts entity, supplier,
 * layout and warehouse in that order, because later rows carry the keys of earlier ones.
 * ArquivoRetornoArmazem shares no variables with it: it finds the load list again in the database
 * through the warehouse's name, so it gives text only after Armazem has linked one.
 * EscreveArquivoRetornoArmazem puts that text beside the database file.
 */
#include "database/demo/DemoArmazem.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "database/demo/DemoSql.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FileWrite.h"

namespace demo {

namespace {

using FT = db::FieldType;

// Every number this part binds is a key or a whole position: bound as a whole number.
db::Binds Um(const char* nome, const db::Value& v) { return {{nome, FT::Integer, db::ParamDir::In, v}}; }

// Stored as the name of the entity, supplier and warehouse, and used by ArquivoRetornoArmazem to
// find the warehouse again. It is joined into SQL literals as it stands, so it must not contain a
// single quote.
const char* const kArmazem = "ARMAZEM PORTO SECO CORUMBA";

// The load list the warehouse ships: the frigorífico's first pending one of the newest day
// (a carrier and a truck, no seal, not released, no invoice yet).
db::Value RomaneioEscolhido(db::Engine& e) {
    // The newest day is taken over all of company 1's load lists, whatever their state, so the
    // result is null when that day has none that fits, even if an older day does. TRUNC drops the
    // time, which lets in lists from any hour of that day. MIN makes the choice repeatable.
    return Escalar(
        e,
        "SELECT MIN(R.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO R WHERE R.CODIGO_EMPRESA = 1 "
        "AND R.DATA >= (SELECT TRUNC(MAX(X.DATA)) FROM KORVA_VEN.ROMANEIO X WHERE X.CODIGO_EMPRESA = 1) "
        "AND R.SITUACAO = 'A' AND R.NUMERO_LACRE IS NULL AND R.SEQUENCIAL_TRANSPORTADORA IS NOT NULL "
        "AND R.PLACA_VEICULO IS NOT NULL AND R.USUARIO_LIBERACAO_FATURAMENTO IS NULL "
        "AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)");
}

// Gives 1 for an empty table, else the highest key plus one. The key isn't reserved: a second call
// returns the same number until a row with it is inserted. Table and column are joined into the
// SQL text, so pass only fixed names.
db::Value Proximo(db::Engine& e, const char* tabela, const char* chave) {
    return db::Value(Chave64(Escalar(e, std::string("SELECT NVL(MAX(") + chave + "),0) + 1 FROM " + tabela)));
}

}  // namespace

// Call it once per database: the bank rows are guarded against repeats, but entity, supplier,
// layout, warehouse and category take new keys on each call.
void Armazem(db::Engine& e) {
    const db::Value romaneio = RomaneioEscolhido(e);
    // Leaves before the first write, so a database with no fitting load list stays untouched.
    if (romaneio.IsNull()) return;

    // Banks for the freight payment's account.
    struct {
        int codigo;
        const char* nome;
    } bancos[] = {{1, "BANCO DO BRASIL S.A."}, {237, "BANCO BRADESCO S.A."}, {341, "ITAU UNIBANCO S.A."}};
    // Selecting from DUAL with NOT EXISTS inserts a bank only when its code is missing, so one
    // already there keeps its name.
    for (auto& b : bancos)
        Executa(e,
                "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT :C, :N FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :C)",
                {{"C", FT::Integer, db::ParamDir::In, db::Value(std::int64_t(b.codigo))},
                 {"N", FT::String, db::ParamDir::In, db::Value(std::string(b.nome))}});

    // The carriers that make their manifests on invoicing also issue them: their load
    // lists show the transport page.
    Executa(e, "UPDATE KORVA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1 WHERE GERA_MDFE_AUTOMATICO = 1");

    // The warehouse, its entity and supplier, and its layout.
    const db::Value entidade = Proximo(e, "KORVA_VEN.ENTIDADE", "ID_ENTIDADE");
    // The entity comes first because both the supplier and the warehouse below carry its key.
    Executa(e,
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, ATIVA) VALUES (:E, '" +
                std::string(kArmazem) + "', 'PORTO SECO', 1)",
            Um("E", entidade));
    const db::Value fornecedor = Proximo(e, "KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR");
    Executa(e,
            "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) VALUES (:F, :E, '" +
                std::string(kArmazem) + "')",
            {{"F", FT::Integer, db::ParamDir::In, fornecedor}, {"E", FT::Integer, db::ParamDir::In, entidade}});
    // Both keys come from LAYOUT_IMP_REGISTRO, from two different columns, and are read before the
    // one insert that uses them. The fields hang on registro, while the warehouse points at
    // layout.
    const db::Value layout = Proximo(e, "KORVA_VEN.LAYOUT_IMP_REGISTRO", "ID_LAYOUT_IMP");
    const db::Value registro = Proximo(e, "KORVA_VEN.LAYOUT_IMP_REGISTRO", "ID_LAYOUT_IMP_REGISTRO");
    Executa(e,
            "INSERT INTO KORVA_VEN.LAYOUT_IMP_REGISTRO (ID_LAYOUT_IMP_REGISTRO, ID_LAYOUT_IMP, DESCRICAO) "
            "VALUES (:R, :L, 'RETORNO RECEPCAO FISICA')",
            {{"R", FT::Integer, db::ParamDir::In, registro}, {"L", FT::Integer, db::ParamDir::In, layout}});
    // Start positions count from 1 and the fields follow without gaps: 1-6, 7-12, 13-16 and 17-24.
    // ArquivoRetornoArmazem prints these same widths in its format string, so change the two
    // together.
    struct {
        const char* nome;
        int posicao, tamanho;
    } campos[] = {{"SEQUENCIAL_PEDIDO", 1, 6}, {"CODIGO_PRODUTO", 7, 6}, {"QUANTIDADE", 13, 4}, {"PESO", 17, 8}};
    // The insert works out its own key. An aggregate without GROUP BY returns one row even from an
    // empty table, so each pass adds exactly one field, numbered after the last.
    for (auto& c : campos)
        Executa(e,
                "INSERT INTO KORVA_VEN.LAYOUT_IMP_CAMPO (ID_LAYOUT_IMP_CAMPO, ID_LAYOUT_IMP_REGISTRO, NOME, "
                "POSICAO_INICIAL, TAMANHO) SELECT NVL(MAX(ID_LAYOUT_IMP_CAMPO),0) + 1, :R, :N, :P, :T "
                "FROM KORVA_VEN.LAYOUT_IMP_CAMPO",
                {{"R", FT::Integer, db::ParamDir::In, registro},
                 {"N", FT::String, db::ParamDir::In, db::Value(std::string(c.nome))},
                 {"P", FT::Integer, db::ParamDir::In, db::Value(std::int64_t(c.posicao))},
                 {"T", FT::Integer, db::ParamDir::In, db::Value(std::int64_t(c.tamanho))}});
    const db::Value armazem = Proximo(e, "KORVA_VEN.ARMAZEM_EXPORTACAO", "ID_ARMAZEM_EXPORTACAO");
    Executa(e,
            "INSERT INTO KORVA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, "
            "ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (:A, '" +
                std::string(kArmazem) + "', :E, :L)",
            {{"A", FT::Integer, db::ParamDir::In, armazem},
             {"E", FT::Integer, db::ParamDir::In, entidade},
             {"L", FT::Integer, db::ParamDir::In, layout}});

    // The warehouse's return note of the load list's day, for the clerk to pick.
    Executa(e,
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, DATA_EMISSAO, "
            "CODIGO_FORNECEDOR, TOTAL_PRODUTOS) SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL, 1, 7001, TRUNC(R.DATA), :F, 0 "
            "FROM KORVA_VEN.ROMANEIO R "
            "WHERE R.SEQUENCIAL_ROMANEIO = :R",
            {{"F", FT::Integer, db::ParamDir::In, fornecedor}, {"R", FT::Integer, db::ParamDir::In, romaneio}});

    // This link is what ArquivoRetornoArmazem searches by; without it the return file would be
    // empty.
    Executa(e,
            "UPDATE KORVA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = :A "
            "WHERE SEQUENCIAL_ROMANEIO = :R",
            {{"A", FT::Integer, db::ParamDir::In, armazem}, {"R", FT::Integer, db::ParamDir::In, romaneio}});

    // Its first order goes abroad in lots: a copy of its category that sells export lots.
    const db::Value pedido = Escalar(
        e, "SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R", Um("R", romaneio));
    // The category is copied rather than changed, so other orders that use the original keep their
    // behaviour.
    const db::Value categoria = Proximo(e, "KORVA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO");
    // Takes the listed columns from the order's present category, but with a new key, a new
    // description and 1 for VENDA_EXPORTACAO_LOTE. If the load list has no order, :P is null, the
    // comparison matches nothing and no category is inserted.
    Executa(e,
            "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
            "GERA_DOC_SEM_VALIDADE_FISCAL, OBRIGA_CONFERENCIA_PESAGEM, CONSULTA_SIT_CLIENTE_SEFAZ, "
            "CODIGO_OBJETO_CUSTO, TOLERANCIA, BLOQUEIO_POR_LIMITE, NECESSITA_APROVACAO, SUB_OPERACAO, "
            "VENDA_EXPORTACAO_INDIRETA, VENDA_EXPORTACAO_LOTE, SERIE_CATEGORIA, ESPECIE_CATEGORIA) "
            "SELECT :N, 'VENDA EXPORTACAO LOTE', C.ATIVA, C.GERA_DOC_SEM_VALIDADE_FISCAL, "
            "C.OBRIGA_CONFERENCIA_PESAGEM, C.CONSULTA_SIT_CLIENTE_SEFAZ, C.CODIGO_OBJETO_CUSTO, C.TOLERANCIA, "
            "C.BLOQUEIO_POR_LIMITE, C.NECESSITA_APROVACAO, C.SUB_OPERACAO, C.VENDA_EXPORTACAO_INDIRETA, 1, "
            "C.SERIE_CATEGORIA, C.ESPECIE_CATEGORIA FROM KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_VEN.PEDIDO P "
            "WHERE P.SEQUENCIAL_PEDIDO = :P AND C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
            {{"N", FT::Integer, db::ParamDir::In, categoria}, {"P", FT::Integer, db::ParamDir::In, pedido}});
    // The EXISTS keeps the order on its old category when the copy above inserted no row, so it
    // never points at a missing one.
    Executa(e,
            "UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = :N WHERE SEQUENCIAL_PEDIDO = :P "
            "AND EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :N)",
            {{"N", FT::Integer, db::ParamDir::In, categoria}, {"P", FT::Integer, db::ParamDir::In, pedido}});
}

// Builds the text in memory, ordered by order and then item, so the same data gives the same file.
std::string ArquivoRetornoArmazem(db::Engine& e) {
    const db::Value romaneio =
        Escalar(e,
                "SELECT MIN(R.SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.ARMAZEM_EXPORTACAO A "
                "WHERE A.ID_ARMAZEM_EXPORTACAO = R.ID_ARMAZEM_EXPORTACAO AND R.LOCAL_EXPEDICAO = 'A' AND A.NOME = '" +
                    std::string(kArmazem) + "'");
    if (romaneio.IsNull()) return {};
    db::Binds b = Um("R", romaneio);
    // NULLIF turns a shipped figure of 0 into null, so both 0 and null fall back to the ordered
    // one: shipped 0 and ordered 120 gives 120. Quantity and weight fall back separately. Only
    // orders in state 'A' are taken.
    db::ExecResult r = e.Execute(
        "SELECT P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, NVL(NULLIF(I.QUANTIDADE_EXPEDIDO,0), NVL(I.QUANTIDADE,0)), "
        "NVL(NULLIF(I.QUANTIDADE_PESO,0), NVL(I.QUANTIDADE_FATURAR,0)) "
        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR "
        "WHERE P.SEQUENCIAL_ROMANEIO = :R AND P.SITUACAO = 'A' AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ORDER BY P.SEQUENCIAL_PEDIDO, I.SEQUENCIAL_ITEM_PEDIDO",
        b);
    std::string arquivo;
    while (r.rows && r.rows->Next()) {
        const long long pedido = Chave64(r.rows->Get(0));
        std::string produto = r.rows->Get(1).IsNull() ? std::string() : r.rows->Get(1).Text();
        // Pads on the left with zeros: "0201" becomes "000201", and a null code becomes "000000".
        // A code longer than six is cut to its first six characters by %6.6s below.
        if (produto.size() < 6) produto.insert(0, 6 - produto.size(), '0');
        long long quantidade = std::llround(Numero(r.rows->Get(2)));
        double peso = Numero(r.rows->Get(3));
        // The quantity field takes four digits: a larger item comes in several lines.
        do {
            // Each part takes its share of the weight still left, and the last takes all the rest.
            // 25,000 units at 1,000.00 kg give 9,999 with 399.96, 9,999 with 399.96 and 5,002 with
            // 200.08.
            const long long parte = quantidade > 9999 ? 9999 : quantidade;
            // An item with quantity 0 still gets one line, because the loop tests at its end; it
            // carries the whole weight, and the test here avoids dividing by zero.
            const double pesoParte = quantidade > 0 ? peso * double(parte) / double(quantidade) : peso;
            char linha[64];
            // Order 123, product 0201, quantity 40 and weight 812.5 print as 000123, 000201, 40
            // after two blanks and 812.50 after two blanks: 24 characters and the line end. The
            // widths for numbers are minimums, so the columns hold for orders up to 999999 and
            // weights up to 99999.99.
            std::snprintf(linha, sizeof linha, "%06lld%6.6s%4lld%8.2f\r\n", pedido, produto.c_str(), parte, pesoParte);
            arquivo += linha;
            quantidade -= parte;
            peso -= pesoParte;
        } while (quantidade > 0);
    }
    return arquivo;
}

// stem drops only the last extension: dados/demo.v2.db gives dados/demo.v2-retorno-armazem.txt. A
// bare file name has an empty parent, so the result is relative as well.
std::string CaminhoRetornoArmazem(const std::string& caminhoBanco) {
    std::filesystem::path p(caminhoBanco);
    return (p.parent_path() / (p.stem().string() + "-retorno-armazem.txt")).string();
}

void EscreveArquivoRetornoArmazem(db::Engine& engine, const std::string& caminhoBanco) {
    const std::string arquivo = ArquivoRetornoArmazem(engine);
    // With nothing to write, a sample file left there earlier stays as it is.
    if (arquivo.empty()) return;
    const std::string caminho = CaminhoRetornoArmazem(caminhoBanco);
    core::WriteWholeFile(caminho, arquivo);
}

}  // namespace demo
