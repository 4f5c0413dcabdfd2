#pragma once
// The host's return list as the return layouts see it (its list under a cursor, its print
// dialog, the property chosen) over the fixture's returns, and what the tests read back:
// a return's state and a company's series.
#include <string>
#include <vector>

#include "layouts/nota_devolucao/Devolucao.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/db/Query.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"

namespace layouts_testes {

class ListaDevolucoes : public ui::Component, public layouts::devolucao::IPropriedadeRural {
public:
    ListaDevolucoes() {
        SetName("F_Devolucao_Nota_Saida");
        lista = NovaQuery(this, "Q_Devolucao",
                          {"SELECT ID_DEVOLUCAO_CLIENTE FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :ID"});
        auto* d = new ui::PrintDialog(this);
        d->SetName("PrintDialog1");
    }
    std::int64_t vIdPropriedadeRural() const override { return propriedade; }
    // The list's cursor on this return.
    void Atual(int devolucao) {
        lista->Close();
        lista->ParamByName("ID")->SetAsInteger(devolucao);
        lista->Open();
    }
    db::Query* lista;
    std::int64_t propriedade = 0;
};

class DevolucoesFixture : public NotasFixture {
protected:
    explicit DevolucoesFixture(testing_db::Storage storage = testing_db::Storage::Memory) : NotasFixture(storage) {}
    void SetUp() override {
        NotasFixture::SetUp();
        Devolucoes();
    }
    // Prints key 0 through an entry point; the job as delivered (or as last composed).
    const print::PrintDocument& Imprime(void (*entrada)(ui::Component*, print::TRDprint*),
                                        const std::vector<int>& devolucoes) {
        Chave0(devolucoes);
        entrada(&dono, &job);
        return job.Documento();
    }
    std::string Estado(int devolucao) {
        return Texto("SELECT NVL(SITUACAO, '-') || ' ' || NVL(TO_CHAR(NUMERO_NOTA_ENTRADA), '-') FROM "
                     "KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao));
    }
    std::string Sequencia(int empresa) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
    // A return `id` of company `empresa` numbered `numero` with `itens` items of the colvera
    // note and nothing else in its body (the note's discounts and body remark gone).
    void DevolucaoDeItens(int id, int empresa, int numero, int itens, const std::string& situacao = "G") {
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_DESCONTO");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 3");
        Devolucao(id, empresa, numero, 10, situacao, {kNotaColvera}, itens);
    }
    void Observacao(int devolucao, const std::string& texto) {
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES = " + (texto.empty() ? std::string("NULL") : "'" + texto + "'") +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(devolucao));
    }
    ListaDevolucoes dono;
};

}  // namespace layouts_testes
