#pragma once
// The standalone invoices of the fixture on the firms' forms: the owner the layouts are
// called with (its print dialog), the run on key 0, and what a test reads back of the
// recording.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "layouts/nota_avulsa/Avulsa.h"
#include "layouts/tests/NotasFixture.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/TextRenderer.h"
#include "platform/ui/Component.h"
#include "platform/ui/Dialogs.h"

namespace layouts_testes {

// A printer that runs something while it takes the job: what the database holds then, or
// another station's turn.
class EspiaAvulsa : public print::PrintSink {
public:
    explicit EspiaAvulsa(std::function<void()> f) : f_(std::move(f)) {}
    void Deliver(const print::PrintDocument&, const Target&) override { f_(); }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { f_(); }

private:
    std::function<void()> f_;
};

// How often `texto` stands on the document's pages.
inline int VezesAvulsa(const print::PrintDocument& d, const std::string& texto) {
    int n = 0;
    for (const auto& p : d.pages)
        for (const std::string& l : print::PageRows(p))
            for (std::size_t i = l.find(texto); i != std::string::npos; i = l.find(texto, i + 1)) n++;
    return n;
}

// The host's standalone-invoice list as the layouts see it: its print dialog.
class DonoAvulsa : public ui::Component {
public:
    DonoAvulsa() {
        SetName("F_Nota_Avulsa");
        auto* d = new ui::PrintDialog(this);
        d->SetName("PrintDialog1");
    }
};

class FormaAvulsa : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        Avulsas();
    }
    // Key 0 becomes `notas`, then the entry point runs with the owner and the job.
    const print::PrintDocument& Roda(void (*entrada)(ui::Component*, print::TRDprint*), const std::vector<int>& notas) {
        Chave0(notas);
        entrada(&dono, &job);
        return job.Documento();
    }
    std::string Estado(int nota) {
        return Texto("SELECT NVL(SITUACAO, '-') FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota));
    }
    std::string Numero(int nota) {
        return Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    // The invoice's titles, by key, comma separated.
    std::string TitulosDe(int nota) {
        return Texto("SELECT LISTAGG(T.NUMERO_TITULO, ',') WITHIN GROUP (ORDER BY T.SEQUENCIAL_TITULO_RECEBER) "
                     "FROM KORVA_FIN.TITULO_RECEBER T JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                     "ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER WHERE R.SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota));
    }
    std::string Sequencia(int empresa) {
        return Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                     std::to_string(empresa));
    }
    // The invoice's titles become these (name, value), due a month apart from 12/04/2024.
    void TrocaTitulos(int nota, const std::vector<std::pair<std::string, double>>& titulos) {
        t.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
        int k = 0;
        for (const auto& [nome, valor] : titulos) {
            const int seq = nota * 1000 + 500 + titulosTrocados_++;
            t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", nome},
                                                  {"VALOR", valor}, {"DATA_VENCIMENTO", "12/" + Dois(4 + k) + "/2024"},
                                                  {"SITUACAO", "G"}, {"SEQUENCIAL_ESPECIE_TITULO", 1}});
            t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                     {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
            ++k;
        }
    }
    static std::string Dois(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
    DonoAvulsa dono;

private:
    int titulosTrocados_ = 0;
};

}  // namespace layouts_testes
