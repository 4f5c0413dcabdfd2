/*
 * Checks each order of a load list before it goes on: customers already blocked are listed, those
 * who are not legal entities pass, and the rest are looked up at the tax authority. Gerencia
 * clears the window's outcome, asks whether the load list needs the check, shows the window and
 * makes sure the check runs. ExecutaUmaVez lets ConsultarClientesRomaneio run once per entry and
 * hands its result back to the window's members. On the way the order's situation is written as
 * "H", "B" or "N", and a lookup that returns a result also leaves an occurrence.
 */
#include "integrations/ConsultaClientesRomaneio.h"
#include "integrations/ConsultaClientesRomaneio.sql.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"

namespace integrations {

namespace sql = ConsultaClientesRomaneio_sql;

// The last two texts are appended directly to a line's prefix, so they bring their own column
// bars.
const GemeoConsultaSefaz kConsultaFaturamento{&sql::ExigeConsultaFaturamento, &sql::PedidosFaturamento,
                                              &sql::SituacaoFaturamento, " HABILITADO      |     NAO    |",
                                              " NAO CONSULTADO |     NÃO     |"};
const GemeoConsultaSefaz kConsultaExpedicao{&sql::ExigeConsultaExpedicao, &sql::PedidosExpedicao,
                                            &sql::SituacaoExpedicao, " HABILITADO      |     NÃO    |",
                                            " NAO CONSULTADO  |     NÃO    |"};

namespace {

const char* const kMoldura = "+--------+-------------------------------+-----------------+------------+";

// `s` cut or padded with blanks to `n` characters (not bytes: names carry accents).
std::string Ajusta(const std::string& s, int n) {
    // Copy counts from 1 and Length is compared with the same n, so cutting and padding use one
    // unit and the columns stay aligned.
    std::string r = core::Copy(s, 1, n);
    for (int i = core::Length(r); i < n; ++i) r += ' ';
    return r;
}

// Pads on the left: 123 in 8 places gets five blanks. A longer text is returned whole, widening
// its line rather than losing digits.
std::string ADireita(const std::string& s, int n) {
    const int falta = n - core::Length(s);
    return falta > 0 ? std::string(static_cast<size_t>(falta), ' ') + s : s;
}

void Linha(const TelaConsultaClientes& tela, const std::string& texto, ui::TColor cor) {
    tela.resultado->AppendLine(texto, cor, ui::FontStyles(0));
}

// A customer with no block on record gives "N"; the check compares the result with "B" only.
std::string UltimoBloqueio(std::int64_t cliente) {
    auto q = NovaQuery(sql::UltimoBloqueio);
    q->ParamByName("CLIENTE")->SetAsInteger(cliente);
    q->Open();
    return q->IsEmpty() ? std::string("N") : q->FieldByName("TIPO")->AsString();
}

// Adds one occurrence under a fresh sequence number. Without an XML, both file name and content
// stay empty; with one, the name is the CGC followed by the server's day, month and four-digit
// year.
void GravaOcorrencia(std::int64_t cliente, const std::string& cgc, const std::string& historico,
                     const std::string& xml) {
    auto q = NovaQuery(sql::GravaOcorrencia);
    q->ParamByName("SEQUENCIAL")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_OCORRENCIA_CLIENTE"));
    q->ParamByName("CLIENTE")->SetAsInteger(cliente);
    q->ParamByName("HISTORICO")->SetAsString(historico);
    q->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    if (xml.empty()) {
        q->ParamByName("NOME_ARQUIVO")->SetAsString("");  // an empty text binds as null
        q->ParamByName("ARQUIVO")->SetAsString("");
    } else {
        q->ParamByName("NOME_ARQUIVO")->SetAsString(cgc + core::FormatDateTime("ddmmyyyy", DataHoraServidor()) + ".xml");
        q->ParamByName("ARQUIVO")->SetAsMemo(xml);
    }
    q->ExecSQL();
}

void GravaBloqueio(std::int64_t cliente) {
    auto q = NovaQuery(sql::GravaBloqueio);
    q->ParamByName("ID")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE"));
    q->ParamByName("CLIENTE")->SetAsInteger(cliente);
    q->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    q->ExecSQL();
}

// The statement comes from the twin, so the same loop serves both windows while each runs its own
// update.
void AtualizaSituacao(const GemeoConsultaSefaz& gemeo, std::int64_t pedido, const char* situacao) {
    auto q = NovaQuery(*gemeo.situacao);
    q->ParamByName("SITUACAO")->SetAsString(situacao);
    q->ParamByName("PEDIDO")->SetAsInteger(pedido);
    q->ExecSQL();
}

}  // namespace

bool RomaneioExigeConsulta(const GemeoConsultaSefaz& gemeo, std::int64_t romaneio) {
    auto q = NovaQuery(*gemeo.exigeConsulta);
    q->ParamByName("ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    return q->FieldByName("CONSULTA")->AsFloat() > 0;
}

void ConsultarClientesRomaneio(const GemeoConsultaSefaz& gemeo, std::int64_t romaneio, ConsultaCadastro& consulta,
                               const TelaConsultaClientes& tela, ResultadoConsultaClientes& r) {
    // Clearing first means the early return below reports nobody blocked and nobody left
    // unchecked, whatever the caller passed in.
    r = {};
    tela.resultado->ClearLog();
    auto q = NovaQuery(*gemeo.pedidos);
    q->ParamByName("ROMANEIO")->SetAsInteger(romaneio);
    q->Open();
    if (q->IsEmpty()) {
        Linha(tela, "NÃO EXISTEM PEDIDOS PARA CONSULTAR", ui::clBlack);
        return;
    }
    tela.barra->SetMin(0);
    tela.barra->SetPosition(0);
    tela.barra->SetMax(q->RecordCount());
    tela.rotulo->SetCaption("Consultando o Romaneio... " + std::to_string(romaneio));
    Linha(tela, kMoldura, ui::clBlack);
    Linha(tela, "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", ui::clBlack);
    Linha(tela, kMoldura, ui::clBlack);
    // The separator goes in only before a second code, so 12 and 34 give "12\r34". Nothing removes
    // duplicates: a customer blocked on two orders is listed twice.
    auto bloqueia = [&r](std::int64_t cliente) {
        r.bloqueado = true;
        if (!r.sMsg.empty()) r.sMsg += '\r';
        r.sMsg += std::to_string(cliente);
    };
    for (q->First(); !q->Eof(); q->Next()) {
        // Stepping at the top counts the orders that leave through a continue as well.
        tela.barra->StepBy(1);
        // Lets the window repaint between lookups. It also dispatches other events, among them an
        // activation, which is why ExecutaUmaVez sets its flag before the loop starts.
        ui::Application->ProcessMessages();
        const std::int64_t pedido = q->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
        const std::int64_t cliente = q->FieldByName("CODIGO_CLIENTE")->AsInteger();
        const std::string cgc = q->FieldByName("CGC")->AsString();
        const std::string prefixo = "|" + ADireita(std::to_string(pedido), 8) + "|" + ADireita(std::to_string(cliente), 8) +
                                    "-" + Ajusta(q->FieldByName("NOME_FANTASIA")->AsString(), 22) + "|";
        // Tested before anything else, so a blocked customer costs no request. The order's
        // situation is left as it was, and the order does not count as unchecked.
        if (UltimoBloqueio(cliente) == "B") {
            Linha(tela, prefixo + " NAO CONSULTADO  |     SIM    |", ui::clRed);
            bloqueia(cliente);
            continue;
        }
        // Any value other than "J", an empty one included, passes without a lookup.
        if (q->FieldByName("TIPO_PESSOA")->AsString() != "J") {
            AtualizaSituacao(gemeo, pedido, "H");
            Linha(tela, prefixo + gemeo.linhaPessoaFisica, ui::clGreen);
            continue;
        }
        // By its declaration the lookup gives 0, 1 or -1. The 9 is made here from a failed
        // communication and has no case of its own, so it reaches the default branch.
        int codigo;
        try {
            codigo = consulta.ConsultaCNPJ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), cgc,
                                           q->FieldByName("UF")->AsString());
            // No answer at all is not an exempt taxpayer: the customer was not consulted.
            if (codigo == -1 && consulta.FalhaComunicacao) codigo = 9;
        } catch (const core::EAbort&) {
            // Needs its own handler ahead of the general one: an abort ends the whole run instead
            // of counting as one failed order.
            throw;
        } catch (const std::exception&) {
            // A lookup that fails outright leaves the customer unchecked: counted, so only
            // the release right lets the load list through.
            Linha(tela, prefixo + "***ERRO NA CONSULTA A SEFAZ***", ui::clRed);
            AtualizaSituacao(gemeo, pedido, "N");
            r.qtdeNaoConsultado += 1;
            continue;
        }
        // Taken per order, because the next lookup uses the same object.
        const std::string xml = consulta.XMLCadastro.XML;
        switch (codigo) {
        case 0:
            GravaOcorrencia(cliente, cgc, kHistoricoConsulta, xml);
            AtualizaSituacao(gemeo, pedido, "H");
            Linha(tela, prefixo + " HABILITADO      |     NÃO    |", ui::clGreen);
            break;
        case 1:
            GravaOcorrencia(cliente, cgc, kHistoricoConsulta, xml);
            GravaBloqueio(cliente);
            AtualizaSituacao(gemeo, pedido, "B");
            Linha(tela, prefixo + " BLOQUEADO       |     SIM    |", ui::clRed);
            bloqueia(cliente);
            break;
        case 2:
            GravaOcorrencia(cliente, cgc, kHistoricoConsulta, xml);
            AtualizaSituacao(gemeo, pedido, "H");
            Linha(tela, prefixo + "UF sem Webservice|     NÃO    |", ui::clGreen);
            break;
        // Failed communication has already become 9, so -1 here means the authority knows no
        // registration.
        case -1:
            GravaOcorrencia(cliente, cgc, kHistoricoConsulta, xml);
            AtualizaSituacao(gemeo, pedido, "H");
            Linha(tela, prefixo + " ISENTO          |     NÃO    |", ui::clGreen);
            break;
        // Both the 9 and an unknown result count as unchecked; only the printed line differs.
        default:
            GravaOcorrencia(cliente, cgc, kHistoricoSemConexao, xml);
            AtualizaSituacao(gemeo, pedido, "N");
            Linha(tela, prefixo + (codigo == 9 ? " NAO CONSULTADO  |     NÃO    |" : gemeo.linhaDesconhecida), ui::clBlack);
            r.qtdeNaoConsultado += 1;
            break;
        }
    }
    Linha(tela, kMoldura, ui::clBlack);
}

void TConsultaClienteSefazBase::Gerencia(std::int64_t romaneio, const std::function<void()>& mostra,
                                         const TelaConsultaClientes& tela) {
    // The outcome is reset before the question is asked, so a load list that needs no check leaves
    // nothing from the previous one.
    romaneioConsulta = romaneio;
    bloqueado = false;
    sMsg.clear();
    qtdeNaoConsultado = 0;
    consultado_ = false;
    if (!RomaneioExigeConsulta(gemeo_, romaneio)) return;
    mostra();
    // Closed before it ever became active: the check still runs, never skipped.
    ExecutaUmaVez(tela);
}

void TConsultaClienteSefazBase::ExecutaUmaVez(const TelaConsultaClientes& tela) {
    if (consultado_) return;
    // Set before the run, not after it, so a call arriving while the loop processes messages
    // returns at once.
    consultado_ = true;
    ResultadoConsultaClientes r;
    // The destructor copies the outcome on every way out, so an abort in mid-list still hands over
    // what was found until then. It is declared after r and therefore destroyed while r still
    // exists.
    struct Devolve {
        TConsultaClienteSefazBase& f;
        ResultadoConsultaClientes& r;
        ~Devolve() { f.bloqueado = r.bloqueado, f.sMsg = r.sMsg, f.qtdeNaoConsultado = r.qtdeNaoConsultado; }
    } devolve{*this, r};
    ConsultarClientesRomaneio(gemeo_, romaneioConsulta, *consulta_, tela, r);
}

}  // namespace integrations
