// The purchase-invoice entry's rows, added after the draws and without one: the document
// models, the states' codes at the tax authority, the situations' captions and colours of
// the windows, the companies' entry parameters, suppliers with valid CNPJs (two of them on
// one CNPJ, one inactive), the entry categories (goods by NF-e, CT-e freight, a customer's
// return, own issue, consumption goods on paper, price complement, a rural producer's NF-e) and purchase invoices of
// the last 60 days in every situation, with a complement chain; the large demo has 50,000. Then the
// certificate window's printed invoice and the materials receipt's 300-item invoice.
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

using FT = db::FieldType;

db::Bind Num(const char* nome, double v) { return {nome, FT::Float, db::ParamDir::In, db::Value(v)}; }
db::Bind Txt(const char* nome, const std::string& v) {
    return {nome, FT::String, db::ParamDir::In, v.empty() ? db::Value() : db::Value(v)};
}
db::Bind Dat(const char* nome, double v) { return {nome, FT::DateTime, db::ParamDir::In, db::Value(v)}; }

std::string Zeros(long long v, int n) {
    std::string s = std::to_string(v);
    return std::string(s.size() < static_cast<size_t>(n) ? n - s.size() : 0, '0') + s;
}

// The NF-e/CT-e access key: state, year and month, issuer, model, series, number, form 1, code,
// and its check digit (modulo 11 over weights 2 to 9 from the right).
std::string Chave(int uf, core::TDateTime emissao, const std::string& cnpj, int modelo, int serie, long long numero) {
    int a = 0, m = 0, d = 0;
    core::DecodeDate(emissao, a, m, d);
    const std::string k = Zeros(uf, 2) + Zeros(a % 100, 2) + Zeros(m, 2) + cnpj + Zeros(modelo, 2) + Zeros(serie, 3) +
                          Zeros(numero, 9) + "1" + Zeros((numero * 7919) % 100000000, 8);
    int soma = 0;
    for (int i = 0; i < 43; ++i) soma += (k[42 - i] - '0') * (2 + i % 8);
    const int r = soma % 11;
    return k + std::to_string(r < 2 ? 0 : 11 - r);
}

struct Fornecedor {
    int codigo;
    const char* nome;
    const char* raiz;  // the CNPJ's eight-digit root
    const char* filial;
    const char* uf;
    int ativa;
    const char* cidade;  // a town of the demo's list, and its postal code
    const char* cep;
};

// 9001 and 9002 are the same firm's head office and plant: one CNPJ, two suppliers.
const Fornecedor kFornecedores[] = {
    {9001, "FRIGOSUL ALIMENTOS LTDA", "11222333", "0001", "SP", 1, "SAO PAULO", "01001-100"},
    {9002, "FRIGOSUL ALIMENTOS LTDA - UNIDADE CAMPINAS", "11222333", "0001", "SP", 1, "SAO PAULO", "01001-100"},
    {9003, "EMBALAGENS PANTANAL LTDA", "02345678", "0001", "MS", 1, "CAMPO GRANDE", "79002-900"},
    {9004, "TRANSPORTES CERRADO LTDA", "44556677", "0001", "GO", 1, "GOIANIA", "74003-900"},
    {9005, "SAL E CONDIMENTOS BRASIL S/A", "77889900", "0001", "PR", 1, "LONDRINA", "86010-900"},
    {9006, "CURTUME VALE VERDE LTDA", "31564002", "0001", "MT", 0, "CUIABA", "78005-900"},
};

// A printed hand-typed invoice of the soap works for the certificate and guide window (its
// own company, so the frigorífico's invoice runs keep their numbers): its NF-e authorised,
// edible picanha in boxes and an inedible carcass in pieces, tied to the company's first
// purchase invoice, from whose list the document manager opens it. And the
// materials receipt's invoice: the company's first closed NF-e purchase gets 300 items over
// the demo's materials, their values summing to its products' total, and two purchase orders
// delivered, one approved at the normal level and one at the special level, with their buyers.
void CertificadoERecibo(db::Engine& e, double hoje) {
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1, ESPECIE_VOLUME = 'CAIXA' WHERE CODIGO_PRODUTO = '0201'");
    Executa(e, "UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 0, ESPECIE_VOLUME = 'PECA' WHERE CODIGO_PRODUTO = '0101'");
    const std::int64_t nf = Chave64(Escalar(e, "SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM KORVA_NFE.NOTA_FISCAL"));
    const std::int64_t saida = Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA"));
    const std::int64_t cliente = Chave64(Escalar(e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE"));
    // Authorised with the key the document manager would have had back.
    const std::string cnpj = Escalar(e, "SELECT CGC FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2").Text();
    const std::string chave = Chave(50, hoje - 1, cnpj, 55, 1, 9901);
    Executa(e, "INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, ORIGEM, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
               "SERIE, ESPECIE, MODELO, FORMA_EMISSAO, TIPO_DOCUMENTO, NOME_DEST, SEQUENCIAL_NOTA, DATA_CRIACAO, "
               "DATA_EMISSAO, CHAVE_ACESSO, SENHA_CHAVE_ACESSO, DV_CHAVE_ACESSO) "
               "SELECT :I, 'A', 'A', 2, 9901, '1', 'NFE', '55', 1, 1, RAZAO_SOCIAL, :S, :D, :D, :K, :SK, :DV "
               "FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = :C",
            {BindChave("I", nf), BindChave("S", saida), Dat("D", hoje - 1), Txt("K", chave), Txt("SK", chave.substr(35, 8)),
             Num("DV", chave[43] - '0'), BindChave("C", cliente)});
    // ... with the authority's protocol and the document as the manager keeps it.
    Executa(e, "UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_PROTOCOLO = '150' || TO_CHAR(DATA_EMISSAO, 'YY') || "
               "LPAD(ID_NOTA_FISCAL, 10, '0'), DATA_AUTORIZACAO = DATA_EMISSAO + 1 / 24, ARQUIVO_NFE = '<nfeProc "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe' || CHAVE_ACESSO || "
               "'\"/></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>' || CHAVE_ACESSO || '</chNFe><nProt>150' "
               "|| TO_CHAR(DATA_EMISSAO, 'YY') || LPAD(ID_NOTA_FISCAL, 10, '0') || '</nProt><cStat>100</cStat></infProt>"
               "</protNFe></nfeProc>' WHERE ID_NOTA_FISCAL = :I",
            {BindChave("I", nf)});
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
               "SITUACAO, ORIGEM, DATA_EMISSAO, ID_NOTA_FISCAL, MARCA) VALUES (:S, 9901, 2, :C, 'I', 'M', :D, :I, 'KORVA')",
            {BindChave("S", saida), BindChave("C", cliente), Dat("D", hoje - 1), BindChave("I", nf)});
    const std::int64_t item = Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_ITEM_NOTA_SERVICO), 0) FROM KORVA_MAT.ITEM_NOTA_SERVICO"));
    Executa(e, "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, PESO) SELECT :I + 1, :S, CODIGO_PRODUTO, DESCRICAO, "
               "'KG', 12, 318.4 FROM KORVA_MAT.PRODUTO WHERE CODIGO_PRODUTO = '0201'",
            {BindChave("I", item), BindChave("S", saida)});
    Executa(e, "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
               "CODIGO_PRODUTO, DESCRICAO, UNIDADE, QUANTIDADE, PESO) SELECT :I + 2, :S, CODIGO_PRODUTO, DESCRICAO, "
               "'KG', 2, 540.25 FROM KORVA_MAT.PRODUTO WHERE CODIGO_PRODUTO = '0101'",
            {BindChave("I", item), BindChave("S", saida)});
    Executa(e, "UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = :I WHERE SEQUENCIAL_NOTA_ENTRADA = "
               "(SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 2)",
            {BindChave("I", nf)});

    const std::int64_t nota = Chave64(Escalar(e, "SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA "
                                          "WHERE CODIGO_EMPRESA = 1 AND SITUACAO = 'F' AND ID_MODELO_DOCUMENTO_EFD = 55"));
    if (nota == 0) return;
    // The receipt prints the materials by name.
    Executa(e, "UPDATE KORVA_MAT.MATERIAL SET NOME = DESCRICAO WHERE NOME IS NULL");
    const long long total = static_cast<long long>(
        Numero(Escalar(e, "SELECT ROUND(TOTAL_PRODUTOS * 100) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                       {BindChave("N", nota)})));
    const int itens = 300;
    for (int k = 1; k <= itens; ++k) {
        // Whole cents: each item the same share, the last one the rest.
        const long long centavos = k < itens ? total / itens : total - (total / itens) * (itens - 1);
        const int quantidade = 10 + k % 7;
        Executa(e, "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
                   "CODIGO_ALMOXARIFADO, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONFERIDA, VALOR_TOTAL) "
                   "SELECT KORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :N, M.CODIGO_MATERIAL, 1, 'KG', :Q, :Q, :Q, :V "
                   "FROM KORVA_MAT.MATERIAL M "
                   "WHERE M.CODIGO_MATERIAL = (SELECT MIN(CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL) + "
                   "MOD(:K, (SELECT COUNT(*) FROM KORVA_MAT.MATERIAL))",
                {BindChave("N", nota), Num("Q", quantidade),
                 {"V", FT::Float, db::ParamDir::In, db::Value(static_cast<double>(centavos) / 100)}, Num("K", k)});
    }
    int ano = 0, mes = 0, dia = 0;
    core::DecodeDate(hoje, ano, mes, dia);
    struct Ordem {
        int numero;
        const char* alcada;
        const char* comprador;
    };
    for (const Ordem& o : {Ordem{3, "N", "COMPRAS1"}, Ordem{7, "E", "COMPRAS2"}}) {
        Executa(e, "INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, "
                   "NUMERO_ORDEM_COMPRA, DATA_EMISSAO) VALUES (:N, :A, :O, :D)",
                {BindChave("N", nota), BindChave("A", ano), BindChave("O", o.numero), Dat("D", hoje - 20)});
        Executa(e, "INSERT INTO KORVA_MAT.ORDEM_COMPRA_ALCADA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, TIPO_ALCADA, "
                   "SEQUENCIAL_ALCADA) VALUES (:A, :O, :T, 1)",
                {BindChave("A", ano), BindChave("O", o.numero), Txt("T", o.alcada)});
        Executa(e, "INSERT INTO KORVA_MAT.ITEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_ITEM_COMPRA, "
                   "CODIGO_MATERIAL, QUANTIDADE, USUARIO) SELECT :A, :O, 1, MIN(CODIGO_MATERIAL), 100, :U "
                   "FROM KORVA_MAT.MATERIAL",
                {BindChave("A", ano), BindChave("O", o.numero), Txt("U", o.comprador)});
    }
    Executa(e, "INSERT INTO KORVA_MAT.USUARIO_ALCADA (SEQUENCIAL_ALCADA, USUARIO) VALUES (1, 'GERENTE')");
    Executa(e, "INSERT INTO KORVA_MAT.USUARIO_ALCADA_ESPECIAL (SEQUENCIAL_ALCADA, USUARIO) VALUES (1, 'DIRETOR')");
}

}  // namespace

void Compras(db::Engine& e, core::TDateTime today, Size size) {
    const double hoje = core::DateOf(today);
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 1");
    Executa(e, "UPDATE KORVA_MAT.ESTADO SET CODIGO_ORGAO_SEFAZ = CASE UF WHEN 'RO' THEN 11 WHEN 'AC' THEN 12 "
               "WHEN 'AM' THEN 13 WHEN 'RR' THEN 14 WHEN 'PA' THEN 15 WHEN 'AP' THEN 16 WHEN 'TO' THEN 17 "
               "WHEN 'MA' THEN 21 WHEN 'PI' THEN 22 WHEN 'CE' THEN 23 WHEN 'RN' THEN 24 WHEN 'PB' THEN 25 "
               "WHEN 'PE' THEN 26 WHEN 'AL' THEN 27 WHEN 'SE' THEN 28 WHEN 'BA' THEN 29 WHEN 'MG' THEN 31 "
               "WHEN 'ES' THEN 32 WHEN 'RJ' THEN 33 WHEN 'SP' THEN 35 WHEN 'PR' THEN 41 WHEN 'SC' THEN 42 "
               "WHEN 'RS' THEN 43 WHEN 'MS' THEN 50 WHEN 'MT' THEN 51 WHEN 'GO' THEN 52 WHEN 'DF' THEN 53 END");
    for (const char* uf : {"SP", "MS", "GO", "PR", "MT"})
        Executa(e, "INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_ORGAO_SEFAZ) SELECT :U, :U, "
                   "CASE :U WHEN 'SP' THEN 35 WHEN 'MS' THEN 50 WHEN 'GO' THEN 52 WHEN 'PR' THEN 41 ELSE 51 END "
                   "FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_MAT.ESTADO WHERE UF = :U)",
                {Txt("U", uf)});
    struct Modelo {
        int id;
        const char* codigo;
        const char* descricao;
        int eletronico;
        const char* especie;  // the species and series a typed invoice of the model takes
    };
    const Modelo modelos[] = {{1, "01", "NOTA FISCAL", 0, "NF"},
                              {55, "55", "NOTA FISCAL ELETRONICA", 1, "NFE"},
                              {57, "57", "CONHECIMENTO DE TRANSPORTE ELETRONICO", 1, "CTE"}};
    for (const Modelo& m : modelos)
        Executa(e, "INSERT INTO KORVA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO, ELETRONICO, "
                   "SERIE_PADRAO, ESPECIE_PADRAO) VALUES (:I, :C, :D, :E, '1', :ES)",
                {BindChave("I", m.id), Txt("C", m.codigo), Txt("D", m.descricao), Num("E", m.eletronico),
                 Txt("ES", m.especie)});
    // The codes the list window asks for and the boxes they caption, with their colours.
    struct Situacao {
        const char* codigo;
        const char* descricao;
        const char* cor;
    };
    const Situacao situacoes[] = {{"D", "* Abertas", "clBlack"},      {"V", "* Advertências", "clOlive"},
                                  {"I", "* Divergentes", "clRed"},    {"C", "* Canceladas", "clGray"},
                                  {"R", "* Denegadas", "clPurple"},   {"F", "* Fechadas", "clBlue"},
                                  {"O", "* Ag. Análise", "clTeal"},   {"L", "* Analisado", "clGreen"}};
    for (const Situacao& s : situacoes)
        Executa(e, "INSERT INTO KORVA_NFE.SITUACAO_TELA (SITUACAO, DESCRICAO, COR_LABEL) VALUES (:S, :D, :C)",
                {Txt("S", s.codigo), Txt("D", s.descricao), Txt("C", s.cor)});
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_ENTRADA_PARAMETROS (CODIGO_EMPRESA, PERMITE_VARIAS_ORDENS_COMPRA, "
               "UTILIZA_CONSOLE_DIVERGENCIA) SELECT CODIGO_EMPRESA, 0, 0 FROM KORVA_FIS.EMPRESA");
    const std::int64_t entidade0 = Chave64(Escalar(e, "SELECT NVL(MAX(ID_ENTIDADE), 0) FROM KORVA_VEN.ENTIDADE")) + 1;
    for (size_t i = 0; i < std::size(kFornecedores); ++i) {
        const Fornecedor& f = kFornecedores[i];
        const std::string cnpj = Cnpj(f.raiz, f.filial);
        // The two suppliers of one CNPJ are one entity.
        const std::int64_t entidade = entidade0 + (f.codigo == 9002 ? 0 : static_cast<std::int64_t>(i));
        if (f.codigo != 9002)
            Executa(e, "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, CPF_CNPJ, ATIVA, UF, "
                       "CIDADE, CEP, ENDERECO, NUMERO, BAIRRO) VALUES (:I, :C, :N, :N, :D, :A, :U, :CI, :CE, "
                       "'AVENIDA INDUSTRIAL', '1500', 'DISTRITO INDUSTRIAL')",
                    {BindChave("I", entidade), BindChave("C", f.codigo), Txt("N", f.nome), Txt("D", cnpj), Num("A", f.ativa),
                     Txt("U", f.uf), Txt("CI", f.cidade), Txt("CE", f.cep)});
        Executa(e, "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, SITUACAO) "
                   "VALUES (:C, :I, :N, :D, :S)",
                {BindChave("C", f.codigo), BindChave("I", entidade), Txt("N", f.nome), Txt("D", cnpj), Txt("S", f.ativa ? "A" : "I")});
    }
    struct Categoria {
        int numero;
        const char* descricao;
        int modelo, devolucao, frete, imprime, complemento, produtor, creditoAtivo = 0;
    };
    const Categoria categorias[] = {{101, "COMPRA DE MERCADORIAS NF-E", 55, 0, 0, 0, 0, 0},
                                    {102, "FRETE SOBRE COMPRAS CT-E", 57, 0, 1, 0, 0, 0},
                                    {103, "DEVOLUCAO DE VENDA", 55, 1, 0, 0, 0, 0},
                                    {104, "ENTRADA POR EMISSAO PROPRIA", 55, 0, 0, 1, 0, 0},
                                    {105, "COMPRA DE MATERIAL DE CONSUMO", 1, 0, 0, 0, 0, 0},
                                    {106, "COMPLEMENTO DE PRECO", 1, 0, 0, 0, 1, 0},
                                    {107, "COMPRA DE PRODUTOR RURAL", 55, 0, 0, 0, 0, 1},
                                    {108, "ENTRADA DE ATIVO PERMANENTE", 1, 0, 0, 0, 0, 0, 1},
                                    {109, "DEVOLUCAO DE VENDA POR EMISSAO PROPRIA", 55, 1, 0, 1, 0, 0}};
    for (const Categoria& c : categorias)
        Executa(e, "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (NUMERO_CATEGORIA, DESCRICAO, ATIVA, "
                   "ID_MODELO_DOCUMENTO_EFD, DEVOLUCAO, EH_FRETE, IMPRIME_NOTA_DEVOLUCAO, NOTA_COMPLEMENTO, "
                   "NFE_PRODUTOR_RURAL, CREDITO_ICMS_ATIVO_PERMANENTE) VALUES (:N, :D, 1, :M, :V, :F, :I, :C, :P, :A)",
                {BindChave("N", c.numero), Txt("D", c.descricao), BindChave("M", c.modelo), Num("V", c.devolucao),
                 Num("F", c.frete), Num("I", c.imprime), Num("C", c.complemento), Num("P", c.produtor),
                 Num("A", c.creditoAtivo)});
    // The species and series of the companies' own entries, returns and producer's notes.
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET SERIE_MATERIA_PRIMA = '2', ESPECIE_MATERIA_PRIMA = 'NFE', "
               "SERIE_DEVOLUCAO_SAIDA = '3', ESPECIE_DEVOLUCAO_SAIDA = 'NFE', SERIE_NFE_ENT_PRODUTOR_RURAL = '920', "
               "ESPECIE_NFE_ENT_PRODUTOR_RURAL = 'NFE'",
            {});
    // The invoices: the i-th of a company in the i-th slot of the period, its situation,
    // supplier and category in turn; the small demo's company 1 has one in each situation.
    const int n = size == Size::Small ? 48 : 50000;
    const int dias = size == Size::Small ? 59 : 400;
    const char* const situacoes9[] = {"A", "D", "V", "O", "L", "F", "F", "C", "R", "A", "F", "A"};
    const int fornecedores[] = {9001, 9002, 9003, 9005};
    const std::int64_t origem = Chave64(Escalar(e, "SELECT MIN(CODIGO_CIDADE) FROM KORVA_FIN.CIDADE"));
    const std::int64_t destino = Chave64(Escalar(e, "SELECT MAX(CODIGO_CIDADE) FROM KORVA_FIN.CIDADE"));
    const std::string insere =
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD, NOTA_ENTRADA, SERIE, ESPECIE, DATA_EMISSAO, "
        "DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, DESCONTOS, FRETE, DESPESAS_ACESSORIAS, VALOR_IPI, VALOR_SERVICO, "
        "SUBSTITUICAO_ICMS, CHAVE_ACESSO_NFE, SITUACAO, ORIGEM, CONFERIDA, TIPO_FRETE, CODIGO_INDICE, SENHA, "
        "IMPORTADA, RATEIO_MANUAL, VOUCHER, VOUCHER_UTILIZADO, TIPO_DOCUMENTOS_RELACIONADOS, ORIGEM_FRETE, "
        "DESTINO_FRETE, DATA_BAIXA_DIVERGENCIA, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO) VALUES "
        "(KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL, :E, :F, :C, :M, :N, :S, :ES, :DE, :DN, :V, :V, 0, 0, 0, 0, 0, 0, :K, "
        ":SI, 'M', 'S', 'C', 1, KORVA_MAT.SQ_SENHA_NOTA.NEXTVAL, :IM, 0, 0, 0, 'NE', :OF, :DF, :BX, :NC, :SC)";
    for (int i = 0; i < n; ++i) {
        const int empresa = size == Size::Small ? (i < 40 ? 1 : 2) : 1 + i % 3;
        const double entrada = hoje - static_cast<double>((static_cast<long long>(i) * dias) / n);
        const double emissao = entrada - (i % 3);
        const Fornecedor& f = kFornecedores[(fornecedores[i % 4] - 9001)];
        const int categoria = i % 5 == 3 ? 102 : (i % 5 == 4 ? 105 : 101);
        const int modelo = categoria == 102 ? 57 : (categoria == 105 ? 1 : 55);
        const long long numero = 10000 + i;
        const std::string chave =
            modelo == 1 ? "" : Chave(f.uf[0] == 'S' ? 35 : (f.uf[0] == 'M' ? 50 : 41), emissao, Cnpj(f.raiz, f.filial),
                                     modelo, 1, numero);
        const std::string situacao = situacoes9[i % 12];
        // Whole cents: 1,000.00 to 50,999.99.
        const long long centavos = 100000 + (static_cast<long long>(i) * 7919) % 5000000;
        Executa(e, insere,
                {BindChave("E", empresa), BindChave("F", f.codigo), BindChave("C", categoria), BindChave("M", modelo),
                 BindChave("N", numero),
                 Txt("S", "1"), Txt("ES", modelo == 57 ? "CTE" : "NF"), Dat("DE", emissao), Dat("DN", entrada),
                 {"V", FT::Float, db::ParamDir::In, db::Value(static_cast<double>(centavos) / 100)}, Txt("K", chave),
                 Txt("SI", i % 24 == 13 ? "D" : situacao), Num("IM", modelo == 55 && i % 7 == 0 ? 1 : 0),
                 modelo == 57 ? BindChave("OF", origem) : db::Bind{"OF", FT::Float, db::ParamDir::In, db::Value()},
                 modelo == 57 ? BindChave("DF", destino) : db::Bind{"DF", FT::Float, db::ParamDir::In, db::Value()},
                 // A divergent invoice whose divergences were written off lists as closed.
                 i % 24 == 13 ? Dat("BX", entrada) : db::Bind{"BX", FT::DateTime, db::ParamDir::In, db::Value()},
                 {"NC", FT::Float, db::ParamDir::In, db::Value()}, Txt("SC", "")});
    }
    // A price complement of a complement: 20003/1 complements 20002/1, which complements
    // 20001/1, the first of the chain (supplier 9003, company 1, open).
    for (int k = 1; k <= 3; ++k)
        Executa(e, insere,
                {BindChave("E", 1), BindChave("F", 9003), BindChave("C", k == 1 ? 101 : 106), BindChave("M", k == 1 ? 55 : 1),
                 BindChave("N", 20000 + k), Txt("S", "1"), Txt("ES", "NF"), Dat("DE", hoje - 12 + k), Dat("DN", hoje - 12 + k),
                 Num("V", k == 1 ? 4800.0 : 150.0 * k),
                 Txt("K", k == 1 ? Chave(50, hoje - 11, Cnpj("02345678", "0001"), 55, 1, 20001) : ""), Txt("SI", "A"),
                 Num("IM", 0), {"OF", FT::Float, db::ParamDir::In, db::Value()},
                 {"DF", FT::Float, db::ParamDir::In, db::Value()}, {"BX", FT::DateTime, db::ParamDir::In, db::Value()},
                 k == 1 ? db::Bind{"NC", FT::Float, db::ParamDir::In, db::Value()} : BindChave("NC", 20000 + k - 1),
                 Txt("SC", k == 1 ? "" : "1")});
    CertificadoERecibo(e, hoje);
}

}  // namespace demo
