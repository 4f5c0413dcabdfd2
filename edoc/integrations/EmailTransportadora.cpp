/*
 * Queues e-mails that tell carriers which authorised notes travel on their load lists. The
 * selected notes go into a key list, one query returns the rows of their load lists, and a single
 * loop gathers rows into blocks of text, closing an e-mail when the load list changes or ten notes
 * are reached. Template and addresses are read at the start of each e-mail, and each address gets
 * its own notification through InserirNotificacao. The loop compares neighbouring rows only, so
 * the query must deliver the rows of a load list together.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "edoc/integrations/Consulta.h"
#include "edoc/integrations/EmailTransportadora.sql.h"
#include "edoc/integrations/Integracoes.h"

namespace edoc::integracoes {

namespace {

constexpr int kChaveNotasTransportadora = 15;

// Replaces every occurrence whatever its case, so "<PLACA_VEICULO>" in a template works as well as
// "<placa_veiculo>".
std::string Troca(const std::string& texto, std::string_view de, const std::string& para) {
    return core::StringReplace(texto, de, para, core::ReplaceFlags::ReplaceAll | core::ReplaceFlags::IgnoreCase);
}

// The list is emptied first so that notes of an earlier run don't get into this one. Notes in a
// situation other than "A" are left out, and with none in "A" it stays empty.
void PreencheChave(db::Database& banco, const std::vector<NotaSelecionada>& notas) {
    EsvaziaChave(banco, kChaveNotasTransportadora);
    for (const NotaSelecionada& n : notas)
        if (n.situacao == "A") InsereChave(banco, kChaveNotasTransportadora, n.idNotaFiscal);
}

// `existe` tells a missing template from one whose texts are blank: a blank one is still sent, a
// missing one is only logged.
struct Modelo {
    bool existe = false;
    int processo = 0;
    std::string assunto, mensagem;
};

// A null id and an id without a row give the same answer, a Modelo with `existe` false.
Modelo ModeloDoTexto(db::Database& banco, const db::Field& idAutoTexto) {
    Modelo m;
    if (idAutoTexto.IsNull()) return m;
    db::Query q(&banco);
    Texto(q, EmailTransportadora_sql::AutoTexto);
    q.ParamByName("ID")->SetAsInteger(idAutoTexto.AsInteger());
    q.Open();
    if (q.Eof()) return m;
    m.existe = true;
    m.assunto = q.FieldByName("ASSUNTO")->AsString();
    m.mensagem = q.FieldByName("MENSAGEM")->AsString();
    m.processo = q.FieldByName("ID_PROCESSO_NOTIFICACAO")->AsInteger();
    return m;
}

struct DadosEmail {
    std::string destino, remetente, razaoSocial;
};

// One entry per row found; an empty result is not an error here, and the caller logs it.
std::vector<DadosEmail> EmailsDaTransportadora(db::Database& banco, std::int64_t transportadora, std::int64_t empresa) {
    db::Query q(&banco);
    Texto(q, EmailTransportadora_sql::EmailsDaTransportadora);
    q.ParamByName("EMPRESA")->SetAsInteger(empresa);
    q.ParamByName("TRANSPORTADORA")->SetAsInteger(transportadora);
    q.Open();
    std::vector<DadosEmail> dados;
    for (; !q.Eof(); q.Next())
        dados.push_back({q.FieldByName("DESTINO")->AsString(), q.FieldByName("REMETENTE")->AsString(),
                         q.FieldByName("RAZAO_SOCIAL")->AsString()});
    return dados;
}

}  // namespace

void EnviarEmailTransportadora(db::Database& banco, const std::vector<NotaSelecionada>& notas,
                               const NotaSelecionada& atual, const Log& log) {
    PreencheChave(banco, notas);
    db::Query q(&banco);
    Texto(q, EmailTransportadora_sql::NotasDosRomaneios);
    q.Open();
    if (q.Eof()) return;
    log("Enviando e-mail para Transportadora ...", ui::clBlack);

    // `romaneio` at 0 marks the start of an e-mail; it is set from each row and put back to 0
    // after each sending.
    std::int64_t romaneio = 0, transportadora = 0;
    int i = 0;
    std::string listaNotas, assunto, mensagem;
    Modelo modelo;
    std::vector<DadosEmail> dados;
    auto numero = [](const db::Field& f) { return core::FloatToStr(f.AsFloat()); };
    while (!q.Eof()) {
        if (romaneio == 0) {
            modelo = ModeloDoTexto(banco, *q.FieldByName("ID_AUTO_TEXTO"));
            dados = EmailsDaTransportadora(banco, q.FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger(),
                                           atual.codigoEmpresa);
            // The company's name comes with the address rows, so without any address it is blank,
            // which does no harm because nothing is sent then.
            const std::string empresa = dados.empty() ? std::string() : dados.front().razaoSocial;
            auto preenche = [&](std::string s) {
                s = Troca(s, "<placa_veiculo>", q.FieldByName("PLACA_VEICULO")->AsString());
                s = Troca(s, "<sequencial_romaneio>", numero(*q.FieldByName("SEQUENCIAL_ROMANEIO")));
                s = Troca(s, "<razao_social_empresa>", empresa);
                return Troca(s, "<razao_social_transportadora>", q.FieldByName("RAZAO_SOCIAL")->AsString());
            };
            assunto = preenche(modelo.assunto);
            // The "<lista_dados_notas>" tag stays in the text for now, since the notes are not
            // gathered yet; it is replaced when the e-mail closes.
            mensagem = preenche(modelo.mensagem);
        }
        const db::Field& emissao = *q.FieldByName("DATA_EMISSAO");
        listaNotas += "     Pedido: " + q.FieldByName("NUMERO_PEDIDO")->AsString() + "\r\n" +
                      "     Nota: " + q.FieldByName("NOTA_SAIDA")->AsString() + "\r\n" + "     Data: " +
                      (emissao.IsNull() ? std::string() : core::FormatDateTime("dd/mm/yyyy", emissao.AsDateTime())) +
                      "\r\n" + "     Chave de Acesso: " + q.FieldByName("CHAVE_ACESSO")->AsString() + "\r\n" +
                      "     Peso Bruto: " + q.FieldByName("PESO_BRUTO")->AsString() + " Kg " + "\r\n" +
                      "     Valor Total: R$ " + q.FieldByName("VALOR_TOTAL")->AsString() + "\r\n" + "\r\n";
        // Kept in variables because q.Next() below moves the cursor, and the messages after it
        // must still name the load list and carrier just gathered.
        romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
        transportadora = q.FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsInteger();
        ++i;
        q.Next();
        // Looks at the next row to learn whether this load list goes on; at the end of the query
        // it doesn't, which also closes the last e-mail.
        const bool mesmoRomaneio = !q.Eof() && q.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger() == romaneio;
        if (mesmoRomaneio && i <= 9) continue;

        // Ten notes to an e-mail: a load list with more goes on in the next one.
        if (mesmoRomaneio && i == 10) listaNotas += "CONTINUE...";
        const std::string texto = Troca(mensagem, "<lista_dados_notas>", listaNotas);
        i = 0;
        const std::string numeroTransportadora = core::FloatToStr(transportadora);
        if (!modelo.existe) {
            log("Texto de E-mail da Transportadora (" + numeroTransportadora + ") não configurado!", ui::clBlack);
        } else if (dados.empty()) {
            log("Nenhum e-mail da Transportadora (" + numeroTransportadora + ") configurado!", ui::clBlack);
        } else {
            // Set once at least one address was accepted, so the green line can appear together
            // with red ones for the addresses that failed.
            bool algum = false;
            for (const DadosEmail& d : dados) {
                Notificacao n;
                n.processo = modelo.processo;
                n.remetente = d.remetente;
                n.destinatario = d.destino;
                n.assunto = assunto;
                n.mensagem = texto;
                // The key and the company are those of `atual`, the same for all the e-mails of
                // the run, whichever load list they describe.
                n.chave = core::FloatToStr(atual.idNotaFiscal);
                n.codigoEmpresa = atual.codigoEmpresa;
                try {
                    InserirNotificacao(banco, n);
                    algum = true;
                } catch (const core::EAbort&) {
                    throw;
                } catch (const std::exception&) {
                    log("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário", ui::clRed);
                }
            }
            if (algum)
                log("E-mail do Romaneio (" + core::FloatToStr(romaneio) + ") enviado para Transportadora (" +
                        numeroTransportadora + ").",
                    ui::clGreen);
        }
        // Makes the next row start a new e-mail, even when it belongs to the same load list, so
        // template and addresses are read again.
        romaneio = 0;
        listaNotas.clear();
    }
    log("Envio de email para Transportadora finalizado.", ui::clBlack);
}

}  // namespace edoc::integracoes
