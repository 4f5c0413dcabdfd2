#include "testing/fake_tms/CargasFake.h"

#include <cstdio>
#include <mutex>

namespace fake_tms {

namespace {

Resposta Recusa(std::string mensagem) { return fake_tms::Recusa(CargasFake::kRecusa, std::move(mensagem)); }

bool Vazio(const net::contrato::Objeto* o, const char* membro) {
    return !o || !o->Presente(membro) || o->Texto(membro).empty();
}

// The 44-digit key of a document the service issues: state 50, the month, the
// carrier's CNPJ, the model, series, number, emission type, a code and a check digit.
std::string Chave(const char* modelo, std::int32_t numero) {
    char base[44];
    std::snprintf(base, sizeof base, "5026121234567800019%s001%09d1%08d", modelo, numero, numero);
    int soma = 0, peso = 2;
    for (int i = 42; i >= 0; --i) {
        soma += (base[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return std::string(base) + char('0' + (resto < 2 ? 0 : 11 - resto));
}

}  // namespace

std::string PdfDeUmaPagina(const std::string& texto) {
    std::string escapado;
    for (char c : texto) {
        if (c == '(' || c == ')' || c == '\\') escapado += '\\';
        escapado += c;
    }
    const std::string conteudo = "BT /F1 18 Tf 72 720 Td (" + escapado + ") Tj ET";
    const std::vector<std::string> objetos{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(conteudo.size()) + " >>\nstream\n" + conteudo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> posicoes;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
        posicoes.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objetos.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t p : posicoes) {
        char linha[24];
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objetos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

struct CargasFake::Estado {
    mutable std::mutex m;
    std::vector<CargaFake> cargas;
    std::int32_t proximaCarga = 7001, proximoPedido = 90001, proximoCTe = 1001, proximoMDFe = 501;
    std::string decisao = "Cancelada", motivoRejeicao;
    CTeFake* cte = nullptr;
    MDFeFake* mdfe = nullptr;

    CargaFake* PorProtocolo(std::int64_t p) {
        for (CargaFake& c : cargas)
            if (c.protocolo == p) return &c;
        return nullptr;
    }

    // The load's documents, once it is closed and every order's NF-e is tied to it.
    void EmiteSePronta(CargaFake& c) {
        if (!c.fechada || c.documentos || !c.cancelamento.empty()) return;
        for (const PedidoDaCarga& p : c.pedidos)
            if (!p.integrado) return;
        c.documentos = true;
        const std::string data = "19/12/2026 10:30:00";
        std::vector<ConhecimentoFake> ctes;
        for (const PedidoDaCarga& p : c.pedidos) {
            ConhecimentoFake f;
            f.numero = proximoCTe++;
            f.serie = 1;
            f.protocolo = f.numero;
            f.chave = Chave("57", f.numero);
            f.dataEmissao = data;
            f.protocolosDePedidos = {p.protocolo};
            f.pdf = PdfDeUmaPagina("DACTE CTe " + std::to_string(f.numero) + " Pedido " + p.numero);
            f.xml = "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><CTe><infCte Id=\"CTe" +
                    f.chave + "\" versao=\"4.00\"/></CTe></cteProc>";
            ctes.push_back(std::move(f));
        }
        ManifestoFake m;
        m.numero = proximoMDFe++;
        m.serie = 1;
        m.protocolo = m.numero;
        m.chave = Chave("58", m.numero);
        m.dataEmissao = data;
        m.pdf = PdfDeUmaPagina("DAMDFE MDFe " + std::to_string(m.numero) + " Carga " + c.numero);
        m.xml = "<mdfeProc versao=\"3.00\"/>";
        cte->DefineCTes(c.protocolo, std::move(ctes));
        mdfe->DefineManifestos(c.protocolo, {std::move(m)});
    }

    Resposta Adiciona(const Chamada& chamada) {
        const net::contrato::Objeto* carga = chamada.parametros.at(0).objeto.get();
        if (!carga) return Recusa("A carga não foi informada.");
        if (Vazio(carga, "NumeroCarga")) return Recusa("O número da carga não foi informado.");
        if (Vazio(carga, "NumeroPedidoEmbarcador")) return Recusa("O número do pedido do embarcador não foi informado.");
        if (Vazio(carga->Filho("Filial"), "CodigoIntegracao")) return Recusa("A filial da carga não foi informada.");
        if (Vazio(carga->Filho("Remetente"), "CPFCNPJ")) return Recusa("O CNPJ/CPF do remetente não foi informado.");
        if (Vazio(carga->Filho("Destinatario"), "CPFCNPJ"))
            return Recusa("O CNPJ/CPF do destinatário não foi informado.");
        if (Vazio(carga->Filho("TransportadoraEmitente"), "CNPJ"))
            return Recusa("O CNPJ da transportadora emitente não foi informado.");
        const core::DecimalDigits peso = carga->Decimal("PesoBruto");
        if (!carga->Presente("PesoBruto") || peso.IsZero() || peso.negative)
            return Recusa("O peso bruto da carga deve ser maior que zero.");
        if (carga->ItensDe("Produtos").empty()) return Recusa("A carga não possui produtos.");
        const std::string numero = carga->Texto("NumeroCarga");
        const std::string filial = carga->Filho("Filial")->Texto("CodigoIntegracao");
        CargaFake* c = nullptr;
        for (CargaFake& x : cargas)
            if (x.numero == numero && x.filial == filial && x.cancelamento != "Cancelada") c = &x;
        if (c && (c->fechada || !c->cancelamento.empty()))
            return Recusa("A carga " + numero + " já foi fechada e não aceita novos pedidos.");
        if (!c) {
            cargas.push_back({numero, filial, proximaCarga++, false, false, {}, {}, {}, {}});
            c = &cargas.back();
        }
        const std::string pedido = carga->Texto("NumeroPedidoEmbarcador");
        PedidoDaCarga* p = nullptr;
        for (PedidoDaCarga& x : c->pedidos)
            if (x.numero == pedido) p = &x;
        if (!p) {
            c->pedidos.push_back({pedido, proximoPedido++, false, 0});
            p = &c->pedidos.back();
        }
        ++p->envios;
        if (carga->Booleano("FecharCargaAutomaticamente")) c->fechada = true;
        EmiteSePronta(*c);
        Resposta r;
        r.mensagem = "Carga adicionada com sucesso.";
        r.preenche = [carga = c->protocolo, ped = p->protocolo](net::contrato::Objeto& envelope,
                                                                 const net::contrato::Registro& u) {
            auto protocolos = net::contrato::Objeto::Novo(u, "Protocolos4");
            protocolos->DefineInteiro("protocoloIntegracaoCarga", carga);
            protocolos->DefineInteiro("protocoloIntegracaoPedido", ped);
            envelope.DefineObjeto("Objeto", std::move(protocolos));
        };
        return r;
    }

    std::string Situacao(const CargaFake& c) const {
        if (c.cancelamento == "Cancelada") return "Cancelada";
        if (c.documentos) return "AgImpressaoDocumentos";
        return c.fechada ? "AgNFe" : "Nova";
    }
};

CargasFake::CargasFake(FakeTms& fake, const net::contrato::Registro& cargas, NFeFake& nfe, CTeFake& cte,
                       MDFeFake& mdfe)
    : e_(std::make_shared<Estado>()) {
    e_->cte = &cte;
    e_->mdfe = &mdfe;
    fake.Registra("Cargas.svc", cargas);
    fake.DefineComportamento("Cargas.svc", "AdicionarCarga", [e = e_](const Chamada& c) {
        std::lock_guard<std::mutex> g(e->m);
        return e->Adiciona(c);
    });
    fake.DefineComportamento("Cargas.svc", "BuscarSituacaoCarga", [e = e_](const Chamada& c) {
        const net::contrato::Objeto* protocolo = c.parametros.at(0).objeto.get();
        std::lock_guard<std::mutex> g(e->m);
        const CargaFake* carga = protocolo ? e->PorProtocolo(protocolo->Inteiro("protocoloIntegracaoCarga")) : nullptr;
        if (!carga) return Recusa("Carga não encontrada para o protocolo informado.");
        Resposta r;
        r.preenche = [numero = carga->numero, p = carga->protocolo, s = e->Situacao(*carga)](
                         net::contrato::Objeto& envelope, const net::contrato::Registro& u) {
            auto situacao = net::contrato::Objeto::Novo(u, "CargaSituacao2");
            situacao->DefineTexto("NumeroCarga", numero);
            situacao->DefineInteiro("ProtocoloCarga", p);
            situacao->DefineEnum("SituacaoCarga", s);
            std::vector<net::contrato::Valor> itens;
            itens.push_back(net::contrato::DeObjeto(std::move(situacao)));
            envelope.DefineItens("Objeto", std::move(itens));
        };
        return r;
    });
    fake.DefineComportamento("Cargas.svc", "SolicitarCancelamentoDaCarga", [e = e_](const Chamada& c) {
        std::lock_guard<std::mutex> g(e->m);
        CargaFake* carga = e->PorProtocolo(c.parametros.at(0).inteiro);
        if (!carga) return Recusa("Carga não encontrada para o protocolo informado.");
        if (carga->cancelamento == "Cancelada") return Recusa("A carga já está cancelada.");
        if (c.parametros.at(1).texto.empty()) return Recusa("O motivo do cancelamento não foi informado.");
        carga->cancelamento = "EmCancelamento";
        carga->motivo = c.parametros.at(1).texto;
        carga->usuario = c.parametros.at(2).texto;
        Resposta r;
        r.preenche = [](net::contrato::Objeto& envelope, const net::contrato::Registro&) {
            envelope.DefineEnum("Objeto", "EmCancelamento");
        };
        return r;
    });
    fake.DefineComportamento("Cargas.svc", "ConsultarDetalhesCancelamentoDaCarga", [e = e_](const Chamada& c) {
        std::lock_guard<std::mutex> g(e->m);
        CargaFake* carga = e->PorProtocolo(c.parametros.at(0).inteiro);
        if (!carga || carga->cancelamento.empty())
            return Recusa("Não há cancelamento solicitado para a carga informada.");
        if (carga->cancelamento != "Cancelada") carga->cancelamento = e->decisao;
        Resposta r;
        r.preenche = [s = carga->cancelamento, m = carga->motivo, u = carga->usuario,
                      rej = carga->cancelamento == "CancelamentoRejeitado" ? e->motivoRejeicao : std::string()](
                         net::contrato::Objeto& envelope, const net::contrato::Registro& reg) {
            auto cancelamento = net::contrato::Objeto::Novo(reg, "CargaCancelamento4");
            cancelamento->DefineTexto("DataCancelamento", "19/12/2026 11:00:00");
            cancelamento->DefineTexto("MotivoCancelamento", m);
            if (!rej.empty()) cancelamento->DefineTexto("MotivoRejeicaoCancelamento", rej);
            cancelamento->DefineEnum("SituacaoCancelamento", s);
            cancelamento->DefineTexto("UsuarioERP", u);
            envelope.DefineObjeto("Objeto", std::move(cancelamento));
        };
        return r;
    });
    nfe.AoIntegrar([e = e_](std::int64_t protocoloCarga, std::int64_t protocoloPedido) -> std::string {
        std::lock_guard<std::mutex> g(e->m);
        CargaFake* carga = e->PorProtocolo(protocoloCarga);
        if (!carga || carga->cancelamento == "Cancelada") return "Carga não encontrada para o protocolo informado.";
        for (PedidoDaCarga& p : carga->pedidos)
            if (p.protocolo == protocoloPedido) {
                p.integrado = true;
                e->EmiteSePronta(*carga);
                return {};
            }
        return "Pedido " + std::to_string(protocoloPedido) + " não pertence à carga.";
    });
}

std::vector<CargaFake> CargasFake::Cargas() const {
    std::lock_guard<std::mutex> g(e_->m);
    return e_->cargas;
}

void CargasFake::DefineDecisaoCancelamento(std::string situacao, std::string motivoRejeicao) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->decisao = std::move(situacao);
    e_->motivoRejeicao = std::move(motivoRejeicao);
}

}  // namespace fake_tms
