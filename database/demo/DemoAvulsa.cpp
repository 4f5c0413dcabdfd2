// Standalone invoices for the standalone-invoice list, added by SQL after the note sequences
// (no draw): invoices typed by hand (ORIGEM 'M') on the paper forms of the frigorífico (1),
// the agribusiness company (3), the meat distributor (4) and the feed company (5), each with
// goods by the kilo (or bags by the unit), a service and a freight charged on the invoice, and
// three titles. Goods are worth their kilos (or units) times the price to the cent, the
// invoice its goods, services and freight, and the titles split it to the cent. Their
// numbers stay below each company's numbers in use (companies 1 and 3 number their NF-e in
// series 1, so their paper forms are series 2 from 1), so the invoice runs, the own-issue
// counters and the paper-form suggestions number as before; keys no row holds, no NF-e row.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoPesagem.h"
#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

// A line: goods ('P') by the kilo (grams) or by the unit, or a service ('S') by the unit.
struct Linha {
    const char* tipo;
    const char* produto;  // null for a service
    const char* descricao;
    std::int64_t unidades, gramas, centavos;
    const char* unidade;  // "KG": valued by the kilo
    const char* natureza;
    double iss;
    std::int64_t Valor() const {
        return std::string(unidade) == "KG" ? (gramas * centavos + 500) / 1000 : unidades * centavos;
    }
};

struct Avulsa {
    int empresa;
    std::int64_t numero;
    const char* serie;
    const char* situacao;
    int dias;  // typed so many days before today
    std::int64_t frete;  // cents, charged on the invoice (CIF)
    const char* observacao;
    std::vector<Linha> linhas;
};

// A text bind, null without text (a service has no product nor ICMS situation).
db::Bind Texto(const char* nome, const char* v) {
    return {nome, db::FieldType::String, db::ParamDir::In, v ? db::Value(std::string(v)) : db::Value()};
}

// The three instalments: a third to the cent (half up) twice, the rest last.
std::vector<std::int64_t> Parcelas(std::int64_t total) {
    const std::int64_t terco = (total * 2 + 3) / 6;
    return {terco, terco, total - 2 * terco};
}

void Grava(db::Engine& e, const Avulsa& a, size_t indice, std::int64_t sq, const std::vector<std::int64_t>& itens,
           const std::vector<std::int64_t>& titulos, double hoje) {
    // A customer in the companies' own state (MS), a different one for each invoice where
    // there are enough: operations 5xxx, ICMS at 17 %.
    const std::int64_t cliente = Chave64(Escalar(
        e,
        "SELECT MIN(C.CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE C WHERE C.UF = 'MS' AND C.TIPO_PESSOA = 'J' AND "
        "(SELECT COUNT(*) FROM KORVA_VEN.CLIENTE D WHERE D.UF = 'MS' AND D.TIPO_PESSOA = 'J' AND D.CODIGO_CLIENTE < "
        "C.CODIGO_CLIENTE) >= MOD(:K, (SELECT COUNT(*) FROM KORVA_VEN.CLIENTE D WHERE D.UF = 'MS' AND "
        "D.TIPO_PESSOA = 'J'))",
        {BindNumero("K", double(indice))}));
    std::int64_t produtos = 0, servicos = 0, gramas = 0;
    for (const Linha& l : a.linhas) (std::string(l.tipo) == "P" ? produtos : servicos) += l.Valor(), gramas += l.gramas;
    const std::int64_t total = produtos + servicos + a.frete;
    const double data = hoje - a.dias;
    Executa(e,
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, SERIE, ESPECIE, DATA_EMISSAO, DATA_SAIDA, TIPO_FRETE, "
            "FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES_CORPO) "
            "VALUES (:S, :N, :E, :C, 1, :SI, 'M', :SE, 'NF', :D, :D, 'C', :F, :P, :V, :G, :G, :O)",
            {BindNumero("S", double(sq)), BindNumero("N", double(a.numero)), BindNumero("E", a.empresa),
             BindChave("C", cliente), BindTexto("SI", a.situacao), BindTexto("SE", a.serie),
             BindData("D", data), BindNumero("F", double(a.frete) / 100), BindNumero("P", double(produtos) / 100),
             BindNumero("V", double(total) / 100), BindNumero("G", double(gramas) / 1000),
             Texto("O", a.observacao)});
    for (size_t k = 0; k < a.linhas.size(); ++k) {
        const Linha& l = a.linhas[k];
        const bool quilo = std::string(l.unidade) == "KG";
        Executa(e,
                "INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                            "SEQUENCIAL_NOTA_SAIDA, TIPO, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, "
                            "VALOR_UNITARIO, VALOR_TOTAL, UNIDADE, ALIQUOTA_ICMS, CODIGO_SITUACAO_TRIBUTARIA, "
                            "ALIQUOTA_ISSQN_NFE, CODIGO_NATUREZA_OPERACAO) "
                            "VALUES (:K, :S, :T, :PR, :DE, :Q, :G, :U, :V, :UN, :AI, :CST, :ISS, :O)",
                {BindChave("K", itens[k]), BindNumero("S", double(sq)), BindTexto("T", l.tipo),
                 Texto("PR", l.produto), BindTexto("DE", l.descricao),
                 BindNumero("Q", quilo ? double(l.gramas) / 1000 : double(l.unidades)),
                 BindNumero("G", double(l.gramas) / 1000), BindNumero("U", double(l.centavos) / 100),
                 BindNumero("V", double(l.Valor()) / 100), BindTexto("UN", l.unidade),
                 BindNumero("AI", l.produto ? 17 : 0), Texto("CST", l.produto ? "000" : nullptr),
                 BindNumero("ISS", l.iss), BindTexto("O", l.natureza)});
    }
    // A printed invoice's titles carry its number; the others the invoice's key until it prints.
    const std::string nome = std::to_string(std::string(a.situacao) == "I" ? a.numero : sq);
    const std::vector<std::int64_t> parcelas = Parcelas(total);
    for (size_t p = 0; p < parcelas.size(); ++p) {
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SEQUENCIAL_NOTA_SAIDA, "
                "USUARIO_CRIACAO, DATA_CRIACAO, SITUACAO) "
                "VALUES (:T, :NUM, :E, :E, :C, 1001, 1, 'F', 0, :V, :D, :VE, :VE, :S, 'DEMO', :D, 'A')",
                {BindChave("T", titulos[p]), BindTexto("NUM", nome + "-" + std::to_string(p + 1)),
                 BindNumero("E", a.empresa), BindChave("C", cliente),
                 BindNumero("V", double(parcelas[p]) / 100), BindData("D", data),
                 BindData("VE", data + 30.0 * double(p + 1)), BindNumero("S", double(sq))});
        Executa(e,
                "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                "SEQUENCIAL_NOTA_SAIDA) VALUES (:T, :S)",
                {BindChave("T", titulos[p]), BindNumero("S", double(sq))});
    }
}

}  // namespace

void NotasAvulsas(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    if (Escalar(e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE WHERE UF = 'MS' AND TIPO_PESSOA = 'J'").IsNull())
        return;
    // 18,450 kg x 54,90 = 1.012,91; 22,735 kg x 42,50 = 966,24; + 180,00 + 45,00 = 2.204,15.
    // 2.450 kg x 2,35 = 5.757,50; 1.830,5 kg x 1,18 = 2.159,99; + 350,00 + 120,00 = 8.387,49.
    // 15,320 kg x 42,90 = 657,23; 9,875 kg x 35,50 = 350,56; + 90,00 + 30,00 = 1.127,79.
    // 6,240 kg x 59,90 = 373,78; 24,615 kg x 21,40 = 526,76; + 60,00 + 18,00 = 978,54.
    // 12 bags x 89,90 = 1.078,80; 315,5 kg x 3,85 = 1.214,68; + 30,00 + 40,00 = 2.363,48.
    const std::vector<Avulsa> avulsas = {
        {kEmpresaFrigorifico, 1, "2", "G", 1, 4500, "ENTREGAR NA DOCA 2 ATE AS 10H",
         {{"P", "0201", "PICANHA BOVINA RESFRIADA", 0, 18450, 5490, "KG", "5101", 0},
          {"P", "0203", "ALCATRA BOVINA RESFRIADA", 0, 22735, 4250, "KG", "5101", 0},
          {"S", nullptr, "SERVICO DE DESOSSA E PORCIONAMENTO DE CORTES", 1, 0, 18000, "UN", "5933", 2}}},
        {kEmpresaAgro, 1, "2", "G", 2, 12000, "CARGA A GRANEL - CONFERIR A UMIDADE NA DESCARGA",
         {{"P", "7003", "FARELO DE SOJA", 0, 2450000, 235, "KG", "5101", 0},
          {"P", "7002", "MILHO EM GRAO", 0, 1830500, 118, "KG", "5101", 0},
          {"S", nullptr, "SECAGEM E ARMAZENAGEM DE GRAOS POR 30 DIAS", 4, 0, 8750, "UN", "5933", 3}}},
        {kEmpresaDistribuidora, 299, "1", "I", 12, 3000, "ENTREGAR PELA MANHA",
         {{"P", "0202", "CONTRAFILE BOVINO RESFRIADO", 0, 15320, 4290, "KG", "5102", 0},
          {"P", "0204", "FRALDINHA BOVINA RESFRIADA", 0, 9875, 3550, "KG", "5102", 0},
          {"S", nullptr, "PORCIONAMENTO E EMBALAGEM A VACUO", 2, 0, 4500, "UN", "5933", 2}}},
        {kEmpresaDistribuidora, 300, "1", "G", 1, 1800, nullptr,
         {{"P", "0201", "PICANHA BOVINA RESFRIADA", 0, 6240, 5990, "KG", "5102", 0},
          {"P", "0301", "COSTELA BOVINA CONGELADA", 0, 24615, 2140, "KG", "5102", 0},
          {"S", nullptr, "CORTE E PORCIONAMENTO", 1, 0, 6000, "UN", "5933", 2}}},
        {kEmpresaOutros, 4003, "1", "G", 3, 4000, "DESCARREGAR NO GALPAO DE RACAO",
         {{"P", "9001", "RACAO BOVINA ENGORDA SC 40KG", 12, 480000, 8990, "SC", "5101", 0},
          {"P", "9004", "SUPLEMENTO PROTEICO A GRANEL", 0, 315500, 385, "KG", "5101", 0},
          {"S", nullptr, "MISTURA E ENSAQUE DE RACAO SOB ENCOMENDA", 12, 0, 250, "UN", "5933", 2}}},
    };
    size_t linhas = 0;
    for (const Avulsa& a : avulsas) linhas += a.linhas.size();
    const std::vector<std::int64_t> notas =
        ChavesLivres(e, "KORVA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", avulsas.size());
    const std::vector<std::int64_t> itens =
        ChavesLivres(e, "KORVA_MAT.ITEM_NOTA_SERVICO", "SEQUENCIAL_ITEM_NOTA_SERVICO", linhas);
    const std::vector<std::int64_t> titulos =
        ChavesLivres(e, "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", avulsas.size() * 3);
    size_t item = 0;
    for (size_t k = 0; k < avulsas.size(); ++k) {
        const Avulsa& a = avulsas[k];
        Grava(e, a, k, notas[k], std::vector<std::int64_t>(itens.begin() + long(item), itens.begin() + long(item + a.linhas.size())),
              std::vector<std::int64_t>(titulos.begin() + long(k * 3), titulos.begin() + long(k * 3 + 3)), hoje);
        item += a.linhas.size();
    }
}

}  // namespace demo
