#include "edoc/print/ConferenciaDanfe.h"

#include "edoc/importtext/ConferenciaNFe.h"
#include "edoc/print/U_eDocImpressao.sql.h"
#include "shell/GlobalSessao.h"

namespace edoc::impressao {

namespace rep = print::report;

TConferenciaDanfe::TConferenciaDanfe(bool nfse)
    : notas_(NovaQuery(U_eDocImpressao_sql::Q_DanfeConferencia)),
      itens_(NovaQuery(U_eDocImpressao_sql::Q_DanfeConferenciaItem)),
      fatura_(NovaQuery(U_eDocImpressao_sql::Q_DanfeConferenciaFatura)),
      relatorio_(std::make_unique<rep::Report>()) {
    relatorio_->SetTitle(nfse ? "Conferência de NFS-e" : "Conferência de DANFE");
    rep::Band& cabecalho =
        MontaConferenciaNFe(*relatorio_, notas_.get(), itens_.get(), fatura_.get(), ConferenciaDe::Danfe);
    // The banner stands on the recipient's title line, right of it and above the labels
    // below, large enough to be seen from a hand's length: this paper is no DANFE.
    const double x[3] = {100, 121, 130};
    const double w[3] = {20, 8, 30};
    for (int i = 0; i < 3; ++i) {
        auto& l = cabecalho.Add<rep::Label>();
        l.SetLeft(x[i]);
        l.SetTop(0);
        l.SetWidth(w[i]);
        l.SetHeight(3.8);
        core::Font f;
        f.size = 9;
        f.bold = true;
        l.SetFont(f);
        faixa_[i] = &l;
    }
    MarcaConferencia();
}

bool TConferenciaDanfe::Abre() {
    notas_->Close();
    notas_->Open();
    // The company's logo in the page header, once; a logo that cannot be read leaves it empty.
    if (!logoCarregado_) {
        logoCarregado_ = true;
        try {
            auto* imagem = dynamic_cast<rep::Image*>(relatorio_->PageHeader().Find("imgEmitente"));
            if (auto logo = LogotipoEmpresa(); imagem && logo && !logo->Empty())
                imagem->SetPicture(std::string(logo->Bytes.begin(), logo->Bytes.end()));
        } catch (const std::exception&) {
            // The report prints without the logo.
        }
    }
    return !notas_->IsEmpty();
}

void TConferenciaDanfe::Faixa(const std::string& a, const std::string& b, const std::string& c) {
    faixa_[0]->SetCaption(a);
    faixa_[1]->SetCaption(b);
    faixa_[2]->SetCaption(c);
}

}  // namespace edoc::impressao
