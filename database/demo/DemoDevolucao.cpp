// Customers' returns for the return list, added by SQL after every draw (so no drawn row
// moves): one of the frigorífico's printed invoices, part of two of its items back, whose
// return was cancelled before its entry note took a number of the company's counter; an
// invoice of the meat distributor (4) on its paper form whose return was printed under its
// entry note's number; and a paper invoice of the feed company (5) whose return waits to print. Each return has its entry note (its own number, totals and items with their ICMS)
// and its items at the invoice's prices, each worth its kilos (or units) times the price to the
// cent. Keys of their own (800001 on), and the new invoices below the companies' numbers in
// use, so the invoice runs and windows number and key as before.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoPesagem.h"
#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

using FT = db::FieldType;

constexpr std::int64_t kPrimeiraDevolucao = 800001;

// An item: its product, units, grams and price in cents; by the kilo or by the unit.
struct Item {
    std::int64_t produto = 0;
    std::int64_t unidades = 0, gramas = 0, centavos = 0;
    bool porQuilo = true;
    // Kilos (or units) times the price, to the cent, half up.
    std::int64_t Valor() const { return porQuilo ? (gramas * centavos + 500) / 1000 : unidades * centavos; }
};

std::int64_t Produto(db::Engine& e, const char* codigo) {
    return Chave64(Escalar(e, "SELECT SEQUENCIAL_PRODUTO FROM KORVA_MAT.PRODUTO WHERE CODIGO_PRODUTO = :C",
                           {BindTexto("C", codigo)}));
}

// A printed invoice on paper, typed by the clerk, below the company's numbers in use.
std::int64_t NotaEmPapel(db::Engine& e, int empresa, std::int64_t numero, std::int64_t cliente, double data,
                         int natureza, const std::vector<Item>& itens) {
    const std::int64_t sq =
        Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_NOTA_SAIDA), 0) + 1 FROM KORVA_MAT.NOTA_SAIDA"));
    std::int64_t total = 0, gramas = 0;
    for (const Item& i : itens) total += i.Valor(), gramas += i.gramas;
    Executa(e,
            "INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO, ORIGEM, SERIE, TIPO_FRETE, DATA_EMISSAO, DATA_SAIDA, "
            "TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO) "
            "VALUES (:S, :N, :E, :C, 1, 'I', 'M', '1', 'C', :D, :D, :V, :V, :G, :G)",
            {BindNumero("S", double(sq)), BindNumero("N", double(numero)), BindNumero("E", empresa),
             BindChave("C", cliente), BindData("D", data), BindNumero("V", double(total) / 100),
             BindNumero("G", double(gramas) / 1000)});
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_VEN.ITEM_SAIDA_PRODUTO", "ID_ITEM_SAIDA_PRODUTO", itens.size());
    for (size_t k = 0; k < itens.size(); ++k) {
        const Item& i = itens[k];
        Executa(e,
                "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
                "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, "
                "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO) VALUES (:I, :S, :P, :Q, :G, :U, :T, '000', :O)",
                {BindChave("I", chaves[k]), BindNumero("S", double(sq)), BindChave("P", i.produto),
                 BindNumero("Q", double(i.unidades)), BindNumero("G", double(i.gramas) / 1000),
                 BindNumero("U", double(i.centavos) / 100), BindTexto("T", i.porQuilo ? "P" : "U"),
                 BindNumero("O", natureza)});
    }
    return sq;
}

struct Devolucao {
    std::int64_t id;
    int empresa;
    std::int64_t cliente, nota, numero;  // the invoice returned; the entry note's own number (0: none)
    double data;
    const char* situacao;
    const char* observacao;
    const char* especie;
    std::vector<Item> itens;
};

// The return, its entry note and the entry's items: the natures of a return of goods made
// here (1201) or bought for resale (1202), 2xxx from another state, and the ICMS of the
// invoice's line (the product's group, the customer's region, the note's or order's category).
void Grava(db::Engine& e, const Devolucao& d, bool revenda) {
    const std::string uf =
        Escalar(e, "SELECT UF FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = :C", {BindChave("C", d.cliente)})
            .Text();
    const int natureza = (uf == "MS" ? 1200 : 2200) + (revenda ? 2 : 1);
    std::int64_t total = 0, gramas = 0;
    std::vector<std::int64_t> aliquotas;
    for (const Item& i : d.itens) {
        const std::int64_t aliquota = Chave64(Escalar(
            e,
            "SELECT MAX(G.ALIQUOTA) FROM KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = "
            "N.CODIGO_CLIENTE JOIN KORVA_MAT.ESTADO UF ON UF.UF = C.UF LEFT JOIN KORVA_VEN.PEDIDO PE ON "
            "PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO JOIN KORVA_MAT.PRODUTO P ON P.SEQUENCIAL_PRODUTO = :P "
            "JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = P.SEQUENCIAL_GRUPO_ICMS AND G.DESTINO = "
            "UF.CODIGO_REGIAO_UF AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, "
            "PE.SEQUENCIAL_CATEGORIA_PEDIDO) WHERE N.SEQUENCIAL_NOTA_SAIDA = :N",
            {BindChave("P", i.produto), BindChave("N", d.nota)}));
        aliquotas.push_back(aliquota);
        total += i.Valor(), gramas += i.gramas;
    }
    const double entrada = double(d.data);
    Executa(e,
            "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, CODIGO_EMPRESA, "
            "CODIGO_CLIENTE, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, TIPO_FRETE, "
            "TOTAL_PRODUTOS, VALOR_TOTAL, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO) "
            "VALUES (:S, :N, :E, :C, '1', 'NF', 'D', :SI, :D, :D, 'C', :V, :V, :EV, :G, :G)",
            {BindChave("S", d.id),
             {"N", FT::Float, db::ParamDir::In, d.numero ? db::Value(double(d.numero)) : db::Value()},
             BindNumero("E", d.empresa),
             BindChave("C", d.cliente),
             BindTexto("SI", d.situacao),
             BindData("D", entrada),
             BindNumero("V", double(total) / 100),
             BindTexto("EV", d.especie),
             BindNumero("G", double(gramas) / 1000)});
    db::Binds r{BindChave("I", d.id), BindChave("C", d.cliente), BindNumero("E", d.empresa),
                BindData("D", entrada),        BindTexto("S", d.situacao),         BindTexto("O", d.observacao)};
    const bool impressa = std::string(d.situacao) == "I";
    Executa(e,
            std::string("INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, CODIGO_CLIENTE, "
                        "CODIGO_EMPRESA, DATA, SITUACAO, SEQUENCIAL_NOTA_ENTRADA, TIPO_NOTA, OBSERVACAO, "
                        "NUMERO_NOTA_ENTRADA) VALUES (:I, :C, :E, :D, :S, :I, 'D', :O, ") +
                (impressa ? std::to_string(d.numero) : "NULL") + ")",
            r);
    Executa(e,
            "INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, "
            "SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_NOTA_SAIDA) VALUES (:I, :I, :I, :N)",
            {BindChave("I", d.id), BindChave("N", d.nota)});
    for (size_t k = 0; k < d.itens.size(); ++k) {
        const Item& i = d.itens[k];
        const std::int64_t chave = (d.id - kPrimeiraDevolucao) * 10 + kPrimeiraDevolucao + std::int64_t(k);
        Executa(e,
                "INSERT INTO KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE, "
                "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL) "
                "VALUES (:K, :I, :I, :P, :Q, :G, :U, :V)",
                {BindChave("K", chave), BindChave("I", d.id), BindChave("P", i.produto),
                 BindNumero("Q", double(i.unidades)), BindNumero("G", double(i.gramas) / 1000),
                 BindNumero("U", double(i.centavos) / 100), BindNumero("V", double(i.Valor()) / 100)});
        const std::int64_t valorIcms = (i.Valor() * aliquotas[k] + 50) / 100;
        Executa(e,
                "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                "CODIGO_NATUREZA_OPERACAO, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND, VALOR_UNITARIO, "
                "VALOR_TOTAL, CODIGO_SITUACAO_TRIBUTARIA, BASE_CALCULO_ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, "
                "VALOR_IPI_NFE) VALUES (KORVA_MAT.SQ_ITEM_ENTRADA.NEXTVAL, :I, :O, :UN, :Q, :QU, :U, :V, '000', :V, :A, :VI, "
                "0)",
                {BindChave("I", d.id), BindNumero("O", natureza),
                 BindTexto("UN", i.porQuilo ? "KG" : "SC"),
                 BindNumero("Q", i.porQuilo ? double(i.gramas) / 1000 : double(i.unidades)),
                 BindNumero("QU", double(i.unidades)), BindNumero("U", double(i.centavos) / 100),
                 BindNumero("V", double(i.Valor()) / 100), BindNumero("A", double(aliquotas[k])),
                 BindNumero("VI", double(valorIcms) / 100)});
    }
}

}  // namespace

void Devolucoes(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    const char* naturezas[][2] = {{"1201", "Devolucao de venda de producao do estabelecimento"},
                                  {"1202", "Devolucao de venda de mercadoria adquirida de terceiros"},
                                  {"2201", "Devolucao de venda de producao do estabelecimento"},
                                  {"2202", "Devolucao de venda de mercadoria adquirida de terceiros"}};
    for (auto& n : naturezas)
        Executa(e, "INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES (:C, :N)",
                {BindNumero("C", std::stod(n[0])), BindTexto("N", n[1])});

    // The frigorífico's first printed invoice with two items or more: a box of each of its
    // first two items back, each weighing the item's kilos over its boxes, to the gram.
    const std::int64_t nota = Chave64(Escalar(
        e,
        "SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.CODIGO_EMPRESA = :E AND "
        "N.SITUACAO = 'I' AND (SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA = "
        "N.SEQUENCIAL_NOTA_SAIDA) > 1",
        {BindChave("E", kEmpresaFrigorifico)}));
    if (nota != 0) {
        Devolucao d{kPrimeiraDevolucao,
                    kEmpresaFrigorifico,
                    0,
                    nota,
                    0,
                    0,
                    "C",
                    "AVARIA NA ENTREGA: CAIXAS AMASSADAS NA DESCARGA. CANCELADA: CLIENTE FICOU COM A MERCADORIA",
                    "CAIXA",
                    {}};
        db::Binds b{BindChave("N", nota)};
        db::ExecResult r = e.Execute(
            "SELECT SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO "
            "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :N "
            "ORDER BY ID_ITEM_SAIDA_PRODUTO",
            b);
        while (d.itens.size() < 2 && r.rows && r.rows->Next()) {
            Item i;
            i.produto = Chave64(r.rows->Get(0));
            const double caixas = Numero(r.rows->Get(1)) >= 1 ? Numero(r.rows->Get(1)) : 1;
            i.unidades = 1;
            i.gramas = std::int64_t(Numero(r.rows->Get(2)) * 1000 / caixas + 0.5);
            i.centavos = std::int64_t(Numero(r.rows->Get(3)) * 100 + 0.5);
            d.itens.push_back(i);
        }
        r.rows.reset();
        d.cliente =
            Chave64(Escalar(e, "SELECT CODIGO_CLIENTE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                            {BindChave("N", nota)}));
        const double emissao = core::DateOf(
            Numero(Escalar(e, "SELECT DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                           {BindChave("N", nota)})));
        d.data = std::min(hoje, emissao + 2);
        Grava(e, d, false);
    }

    // The distributor's paper invoice of ten days ago to a customer of the state: chilled cuts
    // by the kilo; the fraldinha came back and its return was printed three days later.
    const db::Value cliente4 = Escalar(e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE WHERE UF = 'MS'");
    if (!cliente4.IsNull()) {
        const std::int64_t contrafile = Produto(e, "0202"), fraldinha = Produto(e, "0204");
        std::vector<Item> itens = {{contrafile, 2, 41350, 4290, true}, {fraldinha, 1, 18725, 3550, true}};
        const std::int64_t sq = NotaEmPapel(e, kEmpresaDistribuidora, 301, Chave64(cliente4), hoje - 10, 5102, itens);
        Devolucao d{kPrimeiraDevolucao + 1,
                    kEmpresaDistribuidora,
                    Chave64(cliente4),
                    sq,
                    302,
                    hoje - 7,
                    "I",
                    "PRODUTO FORA DA TEMPERATURA NO RECEBIMENTO",
                    "CAIXA",
                    {itens[1]}};
        Grava(e, d, true);
        // The print moved the company's series to the return's number.
        Executa(e, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 302 WHERE CODIGO_EMPRESA = :E",
                {BindChave("E", kEmpresaDistribuidora)});
    }

    // The feed company's paper invoice of twenty days ago (below its notes of yesterday): bagged
    // feed by the unit and supplement by the kilo; two bags came back, the return (its entry
    // note numbered below the company's notes too) still to print.
    const db::Value cliente5 =
        Escalar(e,
                "SELECT CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                "(SELECT MIN(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = :E)",
                {BindChave("E", kEmpresaOutros)});
    if (!cliente5.IsNull()) {
        const std::int64_t racao = Produto(e, "9001"), suplemento = Produto(e, "9004");
        std::vector<Item> itens = {{racao, 10, 400000, 8990, false}, {suplemento, 1, 250500, 385, true}};
        const std::int64_t sq = NotaEmPapel(e, kEmpresaOutros, 4001, Chave64(cliente5), hoje - 20, 5101, itens);
        Item devolvido = itens[0];
        devolvido.unidades = 2, devolvido.gramas = 80000;
        Devolucao d{kPrimeiraDevolucao + 2,          kEmpresaOutros, Chave64(cliente5), sq, 4002, hoje - 1, "G",
                    "SACARIA RASGADA NO TRANSPORTE", "SACO",         {devolvido}};
        Grava(e, d, false);
    }
}

}  // namespace demo
