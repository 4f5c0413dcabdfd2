#include "orders/PedidoCabecalho.h"

#include <cmath>
#include <set>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"

namespace pedidos {

std::string LiteralNumero(double valor) {
    if (!std::isfinite(valor)) throw core::EConvertError("Valor numérico inválido");
    return core::DecimalText(valor);
}

std::string LiteralNumero(const std::string& texto) {
    double valor = 0;
    if (!core::TryStrToFloat(texto, valor) || !std::isfinite(valor))
        throw core::EConvertError("'" + texto + "' não é um valor numérico válido");
    return LiteralNumero(valor);
}

std::string LiteralTexto(const std::string& texto) {
    std::string r = "'";
    for (char c : texto) {
        if (c == '\'') r += '\'';
        r += c;
    }
    return r + "'";
}

namespace {

// The category rows of one link table, with their origin mark.
std::string RamoCategoria(const char* tabela, const char* chave, double codigo, const char* origem, double empresa,
                          const std::optional<double>& categoria) {
    std::string s = "SELECT CP.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", CP.DESCRICAO \"Descrição\", "
                    "NVL(L.PADRAO, 0) \"Padrão\", NVL(CP.CATEGORIA_DEFAULT, 0) CATEGORIA_DEFAULT, '" +
                    std::string(origem) + "' ORIGEM, CP.FATURAMENTO_PRODUTO_FALTA FROM KORVA_VEN." + tabela +
                    " L JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                    "L.SEQUENCIAL_CATEGORIA_PEDIDO WHERE L." + chave + " = " + LiteralNumero(codigo) +
                    " AND CP.ATIVA = 1 AND (NVL(CP.PERMISSAO_EMPRESA, 0) = 0 OR EXISTS (SELECT 1 FROM "
                    "KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA CE WHERE CE.SEQUENCIAL_CATEGORIA_PEDIDO = "
                    "CP.SEQUENCIAL_CATEGORIA_PEDIDO AND CE.CODIGO_EMPRESA = " + LiteralNumero(empresa) + "))";
    if (categoria) s += " AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = " + LiteralNumero(*categoria);
    return s;
}

}  // namespace

std::optional<std::string> SqlCategorias(int filtro, double representante, double cliente, double empresa,
                                         std::optional<double> categoria) {
    const std::string rep =
        RamoCategoria("CATEGORIA_PEDIDO_REPRESENTANTE", "CODIGO_REPRESENTANTE", representante, "R", empresa, categoria);
    const std::string cli =
        RamoCategoria("CATEGORIA_PEDIDO_CLIENTE", "CODIGO_CLIENTE", cliente, "C", empresa, categoria);
    switch (filtro) {
        case 0: return "SELECT /*PRG#4189*/ * FROM (" + rep + ") ORDER BY 3 DESC, 4 DESC, 1";
        case 1: return "SELECT /*PRG#4189*/ * FROM (" + cli + ") ORDER BY 3 DESC, 4 DESC, 1";
        case 2:
            return "SELECT /*PRG#4189*/ * FROM (" + rep + " UNION ALL " + cli +
                   ") ORDER BY CASE WHEN ORIGEM = 'R' THEN 0 ELSE 1 END, 3 DESC, 4 DESC, 1";
        case 3:
            return "SELECT /*PRG#4189*/ * FROM (" + rep + " UNION ALL " + cli +
                   ") ORDER BY CASE WHEN ORIGEM = 'C' THEN 0 ELSE 1 END, 3 DESC, 4 DESC, 1";
        default: return std::nullopt;  // no category is open under an unknown filter
    }
}

std::string SqlTabelasPreco(double cliente, double representante, bool descentralizada, double empresa,
                            std::optional<double> numero) {
    std::string comum = " AND NVL(T.CANCELADO, 0) <> 1";
    if (descentralizada) comum += " AND T.CODIGO_EMPRESA = " + LiteralNumero(empresa);
    if (numero) comum += " AND T.SEQUENCIAL_TABELA_PRECO = " + LiteralNumero(*numero);
    const std::string colunas = "SELECT T.DESCRICAO \"Descrição\", T.SEQUENCIAL_TABELA_PRECO \"Número\", T.TIPO_PRECO, "
                                "NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA, "
                                "NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA";
    const std::string cli = LiteralNumero(cliente);
    return "SELECT /*PRG#4189*/ * FROM (" + colunas + ", NVL(C.PADRAO, 0) PADRAO, 'C' ORIGEM FROM KORVA_FIN.CLIENTE_TABELA_PRECO C "
           "JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = C.SEQUENCIAL_TABELA_PRECO WHERE C.CODIGO_CLIENTE = " +
           cli + comum + " UNION ALL " + colunas +
           ", 0 PADRAO, 'R' ORIGEM FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE R JOIN KORVA_VEN.TABELA_PRECO T ON "
           "T.SEQUENCIAL_TABELA_PRECO = R.SEQUENCIAL_TABELA_PRECO WHERE R.CODIGO_REPRESENTANTE = " +
           LiteralNumero(representante) + comum +
           // the representative's tables only for a customer without tables of its own
           " AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_TABELA_PRECO C2 WHERE C2.CODIGO_CLIENTE = " + cli +
           ")) ORDER BY PADRAO DESC, 2";
}

bool TabelaBloqueada(double numero, bool descentralizada, double empresa) {
    std::string tabela = "O.SEQUENCIAL_TABELA_PRECO = " + LiteralNumero(numero);
    if (descentralizada)
        tabela += " AND EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO T WHERE T.SEQUENCIAL_TABELA_PRECO = "
                  "O.SEQUENCIAL_TABELA_PRECO AND T.CODIGO_EMPRESA = " + LiteralNumero(empresa) + ")";
    auto q = NovaQuery({"SELECT /*PRG#4189*/ COUNT(1) BLOQUEADA FROM KORVA_VEN.OCORRENCIA_TABELA_PRECO O WHERE " +
                            tabela + " AND O.SITUACAO = 'B' AND O.DATA = (SELECT MAX(O2.DATA) FROM "
                            "KORVA_VEN.OCORRENCIA_TABELA_PRECO O2 WHERE O2.SEQUENCIAL_TABELA_PRECO = "
                            "O.SEQUENCIAL_TABELA_PRECO)"});
    q->Open();
    return q->FieldByName("BLOQUEADA")->AsInteger() > 0;
}

namespace {

double Numero(const std::string& sql) {
    auto q = NovaQuery({sql});
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

}  // namespace

bool CondicaoAutorizada(double condicao, double cliente, double empresa) {
    return Numero("SELECT /*PRG#270*/ COUNT(1) FROM KORVA_VEN.CLIENTE C JOIN KORVA_FIN.CONDICAO_SITUACAO S ON "
                  "S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE = " +
                  LiteralNumero(cliente) + " AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = " + LiteralNumero(condicao) +
                  " AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = " + LiteralNumero(empresa) +
                  ") AND EXISTS (SELECT 1 FROM KORVA_VEN.PARCELA_CONDICAO PC WHERE "
                  "PC.SEQUENCIAL_CONDICAO_PAGAMENTO = S.SEQUENCIAL_CONDICAO_PAGAMENTO)") > 0;
}

std::string CondicoesDoPedido(double cliente, double empresa, double tabela) {
    const std::string t = LiteralNumero(tabela);
    return "P.SEQUENCIAL_CONDICAO_PAGAMENTO IN (SELECT S.SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.CLIENTE C JOIN "
           "KORVA_FIN.CONDICAO_SITUACAO S ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE WHERE "
           "C.CODIGO_CLIENTE = " + LiteralNumero(cliente) + " AND (S.CODIGO_EMPRESA IS NULL OR S.CODIGO_EMPRESA = " +
           LiteralNumero(empresa) + ")) AND EXISTS (SELECT 1 FROM KORVA_VEN.PARCELA_CONDICAO PC WHERE "
           "PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO) AND (EXISTS (SELECT 1 FROM "
           "KORVA_VEN.TABELA_PRECO_CONDICAO TC JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
           "TC.SEQUENCIAL_TABELA_PRECO WHERE T.TIPO_PRECO = 'CA' AND T.SEQUENCIAL_TABELA_PRECO = " + t +
           " AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO) OR EXISTS (SELECT 1 FROM "
           "KORVA_VEN.ITEM_PRECO IP JOIN KORVA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = "
           "IP.SEQUENCIAL_TABELA_PRECO WHERE T.TIPO_PRECO = 'CO' AND T.SEQUENCIAL_TABELA_PRECO = " + t +
           " AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO) OR EXISTS (SELECT 1 FROM "
           "KORVA_VEN.TABELA_PRECO T WHERE T.TIPO_PRECO = 'UN' AND T.SEQUENCIAL_TABELA_PRECO = " + t + "))";
}

bool CondicaoNaTabela(double condicao, double tabela) {
    const std::string c = LiteralNumero(condicao), t = LiteralNumero(tabela);
    return Numero("SELECT /*PRG#270*/ COUNT(1) FROM KORVA_VEN.TABELA_PRECO T WHERE T.SEQUENCIAL_TABELA_PRECO = " + t +
                  " AND ((T.TIPO_PRECO = 'CA' AND EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO_CONDICAO TC WHERE "
                  "TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
                  c + ")) OR (T.TIPO_PRECO = 'CO' AND EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PRECO IP WHERE "
                  "IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = " +
                  c + ")) OR T.TIPO_PRECO = 'UN')") > 0;
}

double BuscaEspecieCobrancaPadrao(double condicao, double categoria, double cliente, double empresa) {
    auto q = NovaQuery({"SELECT /*PRG#4189*/ E.ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE E WHERE "
                        "E.CODIGO_CLIENTE = " + LiteralNumero(cliente) +
                        " AND KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, " +
                        LiteralNumero(condicao) + ") = 1 ORDER BY NVL(E.PADRAO, 0) DESC"});
    q->Open();
    if (!q->IsEmpty()) return q->Fields(0)->AsFloat();
    const double ultima =
        Numero("SELECT /*PRG#4189*/ P.ID_ESPECIE_COBRANCA FROM KORVA_VEN.PEDIDO P WHERE P.SITUACAO = 'F' AND "
               "P.CODIGO_CLIENTE = " + LiteralNumero(cliente) + " AND P.CODIGO_EMPRESA = " + LiteralNumero(empresa) +
               " AND P.SEQUENCIAL_CATEGORIA_PEDIDO = " + LiteralNumero(categoria) +
               " ORDER BY P.DATA_CRIACAO DESC NULLS LAST");
    if (ultima != 0) return ultima;
    return Numero("SELECT /*PRG#4189*/ NVL(ID_ESPECIE_COBRANCA_PADRAO, 0) FROM KORVA_VEN.PARAMETROS WHERE "
                  "CODIGO_EMPRESA = " + LiteralNumero(empresa));
}

bool AtivaConsultaSEFAZ(double categoria) {
    if (categoria == 0) return true;
    return Numero("SELECT /*PRG#4189*/ COUNT(1) FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = " +
                  LiteralNumero(categoria) + " AND NVL(CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1") > 0;
}

bool PedidoDistribuidoComFilhos(double pedido, bool derivado, int distribuicaoRede) {
    if (derivado || distribuicaoRede != 1) return false;
    return Numero("SELECT /*PRG#4189*/ COUNT(1) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = " +
                  LiteralNumero(pedido)) > 0;
}

std::string BuscaEquipeVendaPadrao(double representante) {
    auto q = NovaQuery({"SELECT /*PRG#4189*/ DISTINCT E.ID_EQUIPE_VENDA, E.CODIGO_EQUIPE_VENDA, E.DESCRICAO FROM "
                        "KORVA_VEN.EQUIPE_VENDA E JOIN KORVA_VEN.EQUIPE_VENDA_USUARIO U ON U.ID_EQUIPE_VENDA = "
                        "E.ID_EQUIPE_VENDA JOIN KORVA_VEN.EQUIPE_VENDA_MEMBRO M ON M.ID_EQUIPE_VENDA = E.ID_EQUIPE_VENDA "
                        "WHERE UPPER(U.USERNAME) = UPPER(USER) AND (" + LiteralNumero(representante) +
                        " = 0 OR M.CODIGO_REPRESENTANTE = " + LiteralNumero(representante) + ")"});
    q->Open();
    std::set<std::string> codigos;
    for (q->First(); !q->Eof(); q->Next()) codigos.insert(q->FieldByName("CODIGO_EQUIPE_VENDA")->AsString());
    if (codigos.size() != 1) return "";
    return *codigos.begin();
}

double LimitePedidoVigente(double limiteCliente, double limiteRede) {
    if (limiteCliente > 0) return limiteCliente;
    if (limiteCliente == 0 && limiteRede > 0) return limiteRede;
    return 0;
}

bool ExcedeLimitePedido(const std::string& tipoEspecie, double limite, double valorPedido, double valorPendente) {
    if (tipoEspecie == "CT" || limite <= 0) return false;
    return core::DecimalValue(valorPedido + valorPendente) > core::DecimalValue(limite);
}

bool ExcedeLimiteCredito(const std::string& tipoEspecie, int bloqueioCategoria, int bloqueioCliente,
                         double valorPendente, double disponivel) {
    if (tipoEspecie == "CT") return false;
    return bloqueioCategoria == 1 && bloqueioCliente == 1 &&
           core::DecimalValue(valorPendente) > core::DecimalValue(disponivel);
}

int PrimeiraPendencia(const Prontidao& p) {
    const bool flags[] = {p.cliente,           p.secao,         p.categoria,   p.tabelaPreco,       p.condicaoPagamento,
                          p.especiePagamento, p.notaDevolucao, p.dataEntrega, p.quantidadePrevista};
    for (int i = 0; i < 9; ++i)
        if (!flags[i]) return i;
    return -1;
}

double Truncar(double valor) {
    const double v = core::DecimalValue(valor);
    const double duas = core::TruncDecimal(v, 2);
    const double terceira = std::fabs(core::TruncDecimal(v, 3) - duas) * 1000;
    if (core::RoundDecimal(terceira, 0) >= 5) return core::DecimalValue(duas + (v < 0 ? -0.01 : 0.01));
    return duas;
}

}  // namespace pedidos
