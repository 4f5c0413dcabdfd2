/*
 * Gives each test its own database object, loaded with the base rows before the test body runs. A
 * test can add invoices or bills, start from the ready-made Composicao, and read the result back
 * as text through Texto and Linha for one plain comparison.
 */
#pragma once
// The freight bills' test fixture over the rows of FreteDados.h.
#include <gtest/gtest.h>

#include <string>

#include "freight/ctrc/FreteCtrc.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "freight/ctrc/tests/FreteDados.h"

class FreteFixture : public ::testing::Test {
protected:
    // Declared before dados, which binds to it: members are built in this order and destroyed in
    // reverse.
    testing_db::TestDatabase t;

    DadosFrete dados{t};

    void SetUp() override { dados.Carrega(); }
    void Nota(int chave, int numero, int empresa, int cliente, double total, std::vector<DadosFrete::Item> itens) {
        dados.Nota(chave, numero, empresa, cliente, total, std::move(itens));
    }
    void Bill(int id, int empresa, const testing_db::Row& extra = {}) { dados.Bill(id, empresa, extra); }

    // Matches the base rows: load list 1, entity 10, price 5, and 2,500 kg as the sum of invoices
    // 500 and 501. Each call returns a new value, so a test can change fields freely.
    static frete_ctrc::TComposicaoFrete Composicao() {
        frete_ctrc::TComposicaoFrete c;
        c.romaneio = 1;
        c.remetente = 10;
        c.precoFrete = 5;
        c.natureza = 1;
        c.quemPaga = 0;
        c.observacao = "carga refrigerada";
        c.transportadora = "3";
        c.considerarPeso = 2500;
        c.valorFrete = 80;
        c.pesoNota = 2500;
        c.tipoFrete = 1;
        return c;
    }

    // Null becomes "(nulo)", which keeps it distinct from an empty text. A value that is neither
    // text nor integer is read as a float.
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "(nulo)";
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return core::FormatFloat("0.##", v.Float());
    }
    // A generated bill's key facts, by its invoice.
    std::string Linha(int nota) {
        // The argument is the invoice's key, such as 500, not its number 1001. Fixed decimals keep
        // the text stable, so a toll of 12.5 reads 12.50.
        return Texto("SELECT ID_FRETE_CTRC || '|' || CODIGO_EMPRESA || '|' || NOTA_SAIDA_TRANSPORTADA || '|' || "
                     "TO_CHAR(PESO_FRETE, 'FM9999990.000') || '|' || TO_CHAR(VALOR_SUBTOTAL, 'FM9999990.00') || '|' || "
                     "TO_CHAR(VALOR_PEDAGIO, 'FM9999990.00') || '|' || TO_CHAR(VALOR_TOTAL, 'FM9999990.00') || '|' || "
                     "CODIGO_NATUREZA_OPERACAO || '|' || NOTAS_MANIFESTO || '|' || TO_CHAR(TOTAL_FATURA, 'FM9999990.00') "
                     "|| '|' || SITUACAO || '|' || (SELECT N.DESCRICAO FROM KORVA_PEC.NATUREZA_CARGA N "
                     "WHERE N.ID_NATUREZA_CARGA = F.ID_NATUREZA_CARGA) FROM KORVA_PEC.FRETE_CTRC F "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // The same day as Bill's default issue date, one day after the invoices.
    static core::TDateTime Hoje() { return core::EncodeDate(2026, 12, 15); }
    std::string Usuario() { return UsuarioAtual(); }
};
