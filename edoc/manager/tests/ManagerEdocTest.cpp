#include "edoc/manager/ManagerEdoc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

using edoc::AbaManager;

// An access key: state, year-month, issuer, model (21-22), series, number, emission type (35), code, digit.
std::string Chave(const std::string& modelo = "55", char forma = '1') {
    // The parts must add up to 44 characters, because the reader finds them by position. State,
    // year-month and issuer take 2 + 4 + 14 = 20, so the model sits at 21-22; series and number
    // take 12 more, which puts the emission type at 35, then come 8 of code and the digit at 44. A
    // part of another length would shift everything after it. The first literal is wrapped in a
    // string because two bare literals cannot be added.
    return "35" + std::string("2612") + "12345678000195" + modelo + "001" + "000001234" + forma + "87654321" + "7";
}

// Puts the delimiter between fields only, never after the last one. Twelve fields give eleven
// delimiters, and a test that needs a closing delimiter has to add it itself.
std::string Junta(const std::vector<std::string>& campos, const std::string& d) {
    std::string s;
    for (std::size_t i = 0; i < campos.size(); ++i) s += (i ? d : "") + campos[i];
    return s;
}

// The twelve fields of a consult line before the XML: protocol, key, code, reason, situation, ...
std::vector<std::string> Campos(const std::string& chave, const std::string& codigo, const std::string& motivo,
                                const std::string& situacao) {
    // The order is the contract with the reader. Counting from zero, the situation is at 4, the
    // authorisation date at 8, the number at 9, the series at 10 and the cancellation protocol,
    // left empty, at 11. Anything appended to this list becomes the thirteenth field onwards: the
    // XML, or the closing date and protocol of a manifest.
    return {"135260000012345", chave, codigo, motivo, situacao, "S", "a@b.com",
            "", "17/12/2026 10:11:12", "1234", "1", ""};
}

// Stands in for the database function. The code is kept in the text, so a test can tell which code
// the reader asked about.
std::string Descreve(const std::string& codigo) { return "descrição de " + codigo; }

// Ends exactly at the closing tag the reader cuts at, so the expected XML is this text unchanged.
// The cases wrap it in a CDATA marker: the 9 opening characters go, and so does whatever follows
// the closing tag.
const std::string kXml = "<nfeProc versao=\"4.00\"><NFe/></nfeProc>";

// Each case gives the fields sent and the situation, EPEC flag and XML expected back. The
// situation word alone does not decide the result: the reason text, the key and the view shown can
// change it.
TEST(ManagerEdoc, ConsultLines) {
    struct Caso {
        const char* nome;
        AbaManager aba;
        std::vector<std::string> campos;  // joined by the delimiter
        std::string situacao;
        bool epec = false;
        std::string xml = {};
    };
    // Model 55 with emission type 1, so EPEC can only come from the line's text in the cases that
    // use it. Cut to 30 characters it still holds the model but not position 35; cut to 21 it no
    // longer holds the whole model.
    const std::string k = Chave();
    // Takes the base fields by value and returns them extended, so each case gets its own list and
    // the twelve base fields stay in place.
    auto com = [](std::vector<std::string> v, std::vector<std::string> mais) {
        v.insert(v.end(), mais.begin(), mais.end());
        return v;
    };
    // AUTORIZADA gives A, unless the lot is still in processing, or on the manifest view the
    // reason speaks of a later date; then it is P. REJEITADA gives D, but P when the reason tells
    // of duplicity or an authorised note, or when EPEC applies. RECEBIDA passes through unchanged
    // unless the reason says authorised or EPEC applies, and then it is P. For example, code 225
    // with a schema failure gives D, while code 204 with duplicity gives P.
    const std::vector<Caso> casos = {
        {"authorised with its XML", AbaManager::NFe,
         com(Campos(k, "100", "Autorizado o uso da NF-e", "AUTORIZADA"), {"<![CDATA[" + kXml + "]]>"}), "A", false,
         kXml},
        {"rejected for duplicity stays in processing", AbaManager::NFe,
         Campos(k, "204", "Rejeicao: Duplicidade de NF-e", "REJEITADA"), "P"},
        {"rejected although authorised stays in processing", AbaManager::NFe,
         Campos(k, "539", "Rejeicao: ja AUTORIZADO com diferenca", "REJEITADA"), "P"},
        {"rejected goes back to typing", AbaManager::NFe, Campos(k, "225", "Rejeicao: Falha no Schema", "Rejeitada"),
         "D"},
        {"voided goes back to typing", AbaManager::NFe, Campos(k, "102", "Inutilizacao homologada", "INUTILIZADA"),
         "D"},
        {"authorised but lot in processing", AbaManager::NFe,
         Campos(k, "105", "Lote em processamento", "AUTORIZADA"), "P"},
        {"received and authorised", AbaManager::NFe, Campos(k, "103", "Uso AUTORIZADO", "RECEBIDA"), "P"},
        {"received alone is kept as it came", AbaManager::NFe, Campos(k, "103", "Lote recebido", "RECEBIDA"),
         "RECEBIDA"},
        {"cancelled", AbaManager::NFe, Campos(k, "135", "Evento registrado", "CANCELADA"), "C"},
        {"denied", AbaManager::NFe, Campos(k, "302", "Uso denegado", "DENEGADA"), "G"},
        {"closed manifest", AbaManager::MDFe, Campos(Chave("58"), "132", "Encerramento", "ENCERRADA"), "E"},
        {"later date only holds on the manifest view", AbaManager::NFe,
         Campos(k, "100", "Data posterior a data/hora", "AUTORIZADA"), "A"},
        {"later date on the manifest view", AbaManager::MDFe,
         Campos(Chave("58"), "100", "Data posterior a data/hora", "AUTORIZADA"), "P"},
        {"EPEC key rejected stays in processing", AbaManager::NFe,
         Campos(Chave("55", '4'), "468", "Rejeicao: EPEC", "REJEITADA"), "P", true},
        {"EPEC named in the line keeps a rejected NF-e in processing", AbaManager::NFe,
         Campos(k, "124", "Recebido pelo EPEC (124)", "REJEITADA"), "P", true},
        {"EPEC without blanks around is not named", AbaManager::NFe,
         Campos(k, "124", "Recebido-EPEC", "REJEITADA"), "D"},
        {"key of 22 to 34 characters, EPEC only by the line", AbaManager::NFe,
         Campos(k.substr(0, 30), "124", "Evento EPEC registrado", "RECEBIDA"), "P", true},
        {"key of 22 to 34 characters without EPEC in the line", AbaManager::NFe,
         Campos(k.substr(0, 30), "124", "Evento registrado", "RECEBIDA"), "RECEBIDA"},
        {"key shorter than 22 never EPEC", AbaManager::NFe,
         Campos(k.substr(0, 21), "124", "Evento EPEC registrado", "RECEBIDA"), "RECEBIDA"},
        {"blanks after the twelfth field give no XML", AbaManager::NFe,
         com(Campos(k, "100", "Autorizado", "AUTORIZADA"), {"    "}), "A"},
        {"XML without its closing tag gives none", AbaManager::NFe,
         com(Campos(k, "100", "Autorizado", "AUTORIZADA"), {"<![CDATA[<nfeProc><NFe/>"}), "A"},
        {"CT-e view cuts at the CT-e closing tag", AbaManager::CTe,
         com(Campos(Chave("57"), "100", "Autorizado", "AUTORIZADA"), {"<![CDATA[<cteProc/></cteProc>]]>"}), "A",
         false, "<cteProc/></cteProc>"},
        {"CT-e view does not take an NF-e document", AbaManager::Viagem,
         com(Campos(Chave("57"), "100", "Autorizado", "AUTORIZADA"), {"<![CDATA[" + kXml + "]]>"}), "A"},
    };
    for (const std::string d : {"|", ","}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " with delimiter " + d);
            // The reason texts hold no commas, so both delimiters read the same fields.
            TRetornoManager r;
            // Set before the call to show that the reader leaves this one field alone.
            r.descricaoFormaEmissao = "Normal";
            edoc::lerRetornoManager(Junta(c.campos, d), r, 42, d, c.aba, Descreve);
            EXPECT_EQ(r.id_documento, 42);
            EXPECT_EQ(r.protocolo, c.campos[0]);
            EXPECT_EQ(r.chaveAcesso, c.campos[1]);
            EXPECT_EQ(r.codigoRetorno, c.campos[2]);
            EXPECT_EQ(r.descricaoRetorno, c.campos[3]);
            EXPECT_EQ(r.situacao, c.situacao);
            // The description is looked up for the situation after its reduction. A rejected
            // duplicate must give the text for P, not the one for REJEITADA.
            EXPECT_EQ(r.descricaoSituacao, "descrição de " + c.situacao);
            EXPECT_EQ(r.EPEC, c.epec);
            EXPECT_EQ(r.dataAutorizacao, "17/12/2026 10:11:12");
            EXPECT_EQ(r.numero_documento, "1234");
            EXPECT_EQ(r.serie_documento, "1");
            EXPECT_EQ(r.protocoloCancelamento, "");
            // Cases that name no XML expect an empty text, which covers lines of only twelve
            // fields, blank thirteenth fields, a missing closing tag and a closing tag that
            // belongs to another view.
            EXPECT_EQ(r.xmlDestinatario, c.xml);
            EXPECT_EQ(r.descricaoFormaEmissao, "Normal");  // the send step's, not the reply's
        }
    }
}

// The fixed lines cover an empty reply, bare delimiters, a marker without content, a very long
// line, broken UTF-8 and embedded NUL characters. The line with NULs is built with an explicit
// length, since otherwise it would end at the first one. The generated lines that follow mix
// fragments which mean something to the readers.
TEST(ManagerEdoc, HostileRepliesOnlyGiveTheirTexts) {
    // Whatever the server sends, the readers give texts or their own error, and an XML is
    // either absent or whole.
    std::vector<std::string> linhas = {
        "", "|", "||||||||||||||||||||||||||", "|||||||||||||<![CDATA[", "|||||||||||||</nfeProc>",
        std::string(100000, '|'), std::string("a\0b|c\0|d", 9), "\xff\xfe|\xc3|\xe2\x82|", "  EPEC  |55|",
        "|" + Chave() + "|||REJEITADA|||||||||<nfeProc></nfeProc>",
    };
    // A fixed seed and unsigned arithmetic, which wraps by definition, give the same sequence on
    // each run, so a failing line can be reproduced.
    std::uint32_t x = 12345;
    auto proximo = [&x] { return x = x * 1103515245u + 12345u; };
    const std::string pecas[] = {"|", ",", "AUTORIZADA", "REJEITADA", " EPEC ", "</nfeProc>", "</cteProc>",
                                 "<![CDATA[", "DUPLICIDADE", "\xc3\xa7", "\xff", "55", Chave(), "\r\n"};
    for (int i = 0; i < 400; ++i) {
        std::string l;
        // Joins 0 to 29 pieces. The count is drawn once, when the loop starts, and each piece
        // takes a further draw from the same sequence; adding a piece to the array or changing the
        // order of draws changes the generated lines.
        for (int n = int(proximo() % 30); n > 0; --n) l += pecas[proximo() % std::size(pecas)];
        linhas.push_back(l);
    }
    for (const auto& l : linhas) {
        for (auto aba : {AbaManager::NFe, AbaManager::CTe, AbaManager::MDFe, AbaManager::NFSe}) {
            TRetornoManager r;
            EXPECT_NO_THROW(edoc::lerRetornoManager(l, r, 1, "|", aba, Descreve));
            // An empty XML is a valid outcome. A text that is present must end at a closing tag,
            // so neither a truncated document nor trailing characters may come through.
            if (!r.xmlDestinatario.empty()) {
                EXPECT_TRUE(r.xmlDestinatario.ends_with("</nfeProc>") || r.xmlDestinatario.ends_with("</cteProc>"));
            }
        }
        // Some of the lines may count as exception replies, so EManager is allowed here. An
        // exception of any other type leaves the block and fails the test.
        try {
            edoc::validaException(l, "|");
        } catch (const edoc::EManager&) {
        }
        EXPECT_NO_THROW(edoc::validarStatus(l));
        EXPECT_NO_THROW(edoc::verificarCertificadoVencido(l));
    }
}

// Reads the single characters and the model out of the key by position: type 4 at 35, model 55 at
// 21-22, digit 7 at the end. The same record is then used for a second line, so the flag set by
// the first read has to be cleared by the next one.
TEST(ManagerEdoc, KeyParts) {
    TRetornoManager r;
    edoc::lerRetornoManager(Junta(Campos(Chave("55", '4'), "100", "ok", "AUTORIZADA"), "|"), r, 1, "|",
                            AbaManager::NFe, Descreve);
    EXPECT_EQ(r.digitoChaveAcesso, "7");
    EXPECT_EQ(r.formaEmissao, "4");
    EXPECT_EQ(r.modeloDocumento, "55");
    EXPECT_TRUE(r.EPEC);
    // Model 65 (NFC-e) never counts as EPEC.
    edoc::lerRetornoManager(Junta(Campos(Chave("65", '4'), "100", "ok", "AUTORIZADA"), "|"), r, 1, "|",
                            AbaManager::NFe, Descreve);
    EXPECT_FALSE(r.EPEC);
}

TEST(ManagerEdoc, LineWithoutDelimiter) {
    const std::string linha = "texto qualquer sem separador algum";
    for (auto aba : {AbaManager::NFe, AbaManager::MDFe}) {
        TRetornoManager r;
        // An old value shows that the field is overwritten even when the line holds no XML.
        r.xmlDestinatario = "velho";
        edoc::lerRetornoManager(linha, r, 7, "|", aba, Descreve);
        EXPECT_EQ(r.protocolo, "");
        EXPECT_EQ(r.chaveAcesso, "");
        EXPECT_EQ(r.numero_documento, "");
        // Without a delimiter, the series and the cancellation protocol take the whole line, while
        // the protocol, key and number come out empty. This pins the present behaviour, so a
        // change in how the fields are cut shows up here.
        EXPECT_EQ(r.serie_documento, linha);
        EXPECT_EQ(r.protocoloCancelamento, linha);
        // No closing tag: no XML (never the marker's characters).
        EXPECT_EQ(r.xmlDestinatario, "");
        EXPECT_EQ(r.situacao, "");
        EXPECT_EQ(r.descricaoSituacao, "");
        EXPECT_FALSE(r.EPEC);
    }
}

// The closing date and protocol are the thirteenth and fourteenth fields. The protocol is read up
// to the delimiter after it, so the same fields are read twice, without and with that last
// delimiter.
TEST(ManagerEdoc, ManifestClosingFields) {
    auto campos = Campos(Chave("58"), "132", "Encerramento de MDF-e homologado", "ENCERRADA");
    campos.push_back("18/12/2026 08:00:00");
    campos.push_back("935260000000001");
    TRetornoManager r;
    // Without a delimiter after the closing protocol that protocol stays empty.
    edoc::lerRetornoManager(Junta(campos, "|"), r, 3, "|", AbaManager::MDFe, Descreve);
    EXPECT_EQ(r.dataEncerramento, "18/12/2026 08:00:00");
    EXPECT_EQ(r.protocoloEncerramento, "");
    EXPECT_EQ(r.xmlDestinatario, "");
    edoc::lerRetornoManager(Junta(campos, "|") + "|", r, 3, "|", AbaManager::MDFe, Descreve);
    EXPECT_EQ(r.protocoloEncerramento, "935260000000001");
}

// The description function throws here, so the test passes only if an NFS-e result does not depend
// on it. The description is the reduced code A, not the word AUTORIZADA that was sent.
TEST(ManagerEdoc, NfseKeepsTheCodeAsDescription) {
    TRetornoManager r;
    edoc::lerRetornoManager(Junta(Campos("", "100", "ok", "AUTORIZADA"), "|"), r, 1, "|", AbaManager::NFSe,
                            [](const std::string&) -> std::string { throw std::runtime_error("no database"); });
    EXPECT_EQ(r.situacao, "A");
    EXPECT_EQ(r.descricaoSituacao, "A");
}

// An error raised while the description is fetched has to arrive as EManager, with the user's
// sentence first and the original message after the CR.
TEST(ManagerEdoc, ParseFailureNamesTheDocument) {
    TRetornoManager r;
    try {
        edoc::lerRetornoManager(Junta(Campos(Chave(), "100", "ok", "AUTORIZADA"), "|"), r, 1, "|", AbaManager::NFe,
                                [](const std::string&) -> std::string { throw core::Exception("ORA-00904"); });
        FAIL() << "no error";
    } catch (const edoc::EManager& e) {
        EXPECT_EQ(e.Message(), "Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \rORA-00904");
    }
}

// With two delimiters or more, the message is the second field, a blank and all the rest, so in
// "1,EspdManException,Falha: a, b" the comma inside the message survives. With fewer, the whole
// reply is the message. An empty expected error marks a normal reply, for which neither function
// may report anything.
TEST(ManagerEdoc, ExceptionReplies) {
    struct Caso {
        std::string resposta;
        std::string delimitador;
        std::string erro;  // empty: not an exception reply
    };
    const std::vector<Caso> casos = {
        {"ERRO|EspdManNFeHandleNotFoundException|Nota não encontrada", "|",
         "EspdManNFeHandleNotFoundException Nota não encontrada"},
        {"1,EspdManException,Falha: a, b", ",", "EspdManException Falha: a, b"},
        {"java.lang.NullPointerException", "|", "java.lang.NullPointerException"},
        {"x|uma exception qualquer", "|", "x|uma exception qualquer"},
        {"135260000012345|chave|100|Autorizado|AUTORIZADA", "|", ""},
        {"", "|", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        EXPECT_EQ(edoc::validaExceptionSemRetornarExcecao(c.resposta), !c.erro.empty());
        if (c.erro.empty()) {
            EXPECT_NO_THROW(edoc::validaException(c.resposta, c.delimitador));
            continue;
        }
        try {
            edoc::validaException(c.resposta, c.delimitador);
            // Records the failure without leaving the test, so the remaining cases still run; FAIL
            // would return from the function.
            ADD_FAILURE() << "no error";
        } catch (const edoc::EManager& e) {
            EXPECT_EQ(e.Message(), c.erro);
        }
    }
}

// Both FS spellings select item 1 and both SVC modes item 2, while a mode the combo does not have
// gives -1. The service texts are expected without the leading code, delimiters and line breaks:
// "107|Serviço em Operação|;" gives "Serviço em Operação".
TEST(ManagerEdoc, ServiceStatus) {
    struct Caso {
        std::string modo;
        int item;
    };
    for (const auto& c : std::vector<Caso>{{"Normal", 0}, {"FSDA", 1}, {"FS", 1}, {"SVCAN", 2}, {"SVCRS", 2},
                                          {"EPEC", 3}, {"SCAN", -1}}) {
        SCOPED_TRACE(c.modo);
        const std::string resposta = "[Status]\r\nAMBIENTE=Homologação;\r\nMODOATUAL=" + c.modo +
                                     ";\r\nSCAN=107|Serviço Paralisado;\r\nNORMAL=107|Serviço em Operação|;\r\n"
                                     "[Estatística]\r\nTempoMedio=1\r\n";
        edoc::StatusServico st = edoc::validarStatus(resposta);
        EXPECT_EQ(st.ambiente, "Homologação");
        EXPECT_EQ(st.modo, c.modo);
        EXPECT_EQ(st.scan, "Serviço Paralisado");
        EXPECT_EQ(st.sefaz, "Serviço em Operação");
        EXPECT_EQ(st.itemModo, c.item);
    }
    // A reply without the markers leaves the texts empty rather than shifting them.
    edoc::StatusServico vazio = edoc::validarStatus("OK");
    EXPECT_EQ(vazio.ambiente, "");
    EXPECT_EQ(vazio.modo, "");
    EXPECT_EQ(vazio.itemModo, -1);
}

// The panel text starts at the word "certificado" and ends with the blank after the time, so the
// words around it in the reply are dropped. A reply that tells of no expiry gives no text at all,
// which differs from an empty one.
TEST(ManagerEdoc, ExpiredCertificate) {
    EXPECT_EQ(edoc::verificarCertificadoVencido("ERRO|Exception|O certificado vencido em 01/12/2026 23:59:59 não serve"),
              "Atenção! certificado vencido em 01/12/2026 23:59:59 ");
    EXPECT_EQ(edoc::verificarCertificadoVencido("135260000012345|chave|100"), std::nullopt);
}

// The cases sit on both sides of each limit. With a notice period of 50, 50 days left give no
// warning and 49 do; 0 has its own text, and negative values count as expired.
TEST(ManagerEdoc, CertificateDaysLeft) {
    const int n = 50;
    struct Caso {
        int dias;
        std::optional<std::string> aviso;
    };
    for (const auto& c : std::vector<Caso>{
             {n, std::nullopt},
             {n + 300, std::nullopt},
             {n - 1, "Faltam 49 Dia(s) para vencer o Certificado Digital!"},
             {1, "Faltam 1 Dia(s) para vencer o Certificado Digital!"},
             {0, "O Certificado Digital Vence Hoje!"},
             {-1, "O Certificado Digital expirou!"},
         }) {
        SCOPED_TRACE(c.dias);
        EXPECT_EQ(edoc::avisoVencimentoCertificado(c.dias, n), c.aviso);
    }
}

TEST(ManagerEdoc, DaysAndDescriptionsFromTheDatabase) {
    testing_db::TestDatabase t;
    // The dates come from the database because the days left are also counted there; the clock or
    // time zone of the test machine could give another day.
    auto hoje = t.Scalar("SELECT TO_CHAR(SYSDATE, 'DD/MM/YYYY') FROM DUAL").Text();
    auto amanha = t.Scalar("SELECT TO_CHAR(SYSDATE + 1, 'DD/MM/YYYY') FROM DUAL").Text();
    auto ontem = t.Scalar("SELECT TO_CHAR(SYSDATE - 1, 'DD/MM/YYYY') FROM DUAL").Text();
    // Only the date parts count: late today is still today.
    EXPECT_EQ(edoc::diasParaVencimentoCertificado(hoje + " 23:59:59"), 0);
    EXPECT_EQ(edoc::diasParaVencimentoCertificado(hoje + " 00:00:00"), 0);
    EXPECT_EQ(edoc::diasParaVencimentoCertificado(amanha + " 00:00:01"), 1);
    EXPECT_EQ(edoc::diasParaVencimentoCertificado(ontem + " 23:59:59"), -1);
    EXPECT_EQ(edoc::buscarDescricaoSituacao("A"),
              t.Scalar("SELECT KORVA_NFE.DESCRICAO_SITUACAO('A') FROM DUAL").Text());
    // The comparison above would also hold if both sides were empty, so this line makes sure there
    // is a description.
    EXPECT_FALSE(edoc::buscarDescricaoSituacao("A").empty());
}

// The port is a number in the query and must arrive as text, and the NULL group must become a
// missing value rather than an empty one. The notice period of 30 differs from the default of 50,
// which shows that it was read. Host and port are present, so configuring stops at the group.
TEST(ManagerEdoc, ParametersFromTheQuery) {
    testing_db::TestDatabase t;
    auto q = NovaQuery({"SELECT 'edoc.local' EDOC_HOST, 8080 EDOC_PORTA, NULL EDOC_GRUPO, 'u' EDOC_USUARIO,",
                        "       's' EDOC_SENHA, '|' EDOC_DELIMITADOR, '12345678000195' CNPJ, 'Lins' CIDADE,",
                        "       30 QTD_DIAS_NOTIFICACAO FROM DUAL"});
    q->Open();
    edoc::ParametrosManager p = edoc::parametrosDoDataSet(*q);
    EXPECT_EQ(p.edoc_host, "edoc.local");
    EXPECT_EQ(p.edoc_porta, "8080");
    EXPECT_EQ(p.edoc_grupo, std::nullopt);
    EXPECT_EQ(p.cnpj, "12345678000195");
    EXPECT_EQ(p.cidade, "Lins");
    EXPECT_EQ(p.qtd_dias_notificacao, 30);
    edoc::TManagerEdoc m;
    EXPECT_EQ(m.configurarConexaoManagerTexto(p),
              std::string(edoc::kErroConfiguracao) + "Atenção! Grupo não configurado!");
}

// A complete set of parameters from which tests remove what they need missing. Some values hold
// blanks, an accent and characters with a meaning in addresses and cookies, so configuring is
// tried with more than plain words.
edoc::ParametrosManager Parametros(const std::string& host, int porta) {
    edoc::ParametrosManager p;
    p.edoc_host = host;
    p.edoc_porta = std::to_string(porta);
    p.edoc_grupo = "Grupo Sul";
    p.edoc_usuario = "admin@korva";
    p.edoc_senha = "s&nha=1;x";
    p.edoc_delimitador = "|";
    p.cnpj = "12345678000195";
    p.cidade = "São Paulo";
    return p;
}

TEST(ManagerEdoc, MissingParametersInOrder) {
    edoc::TManagerEdoc m;
    // A working connection is set first, to another host and port than the attempts below use, so
    // a configuration applied only in part would show in the address.
    m.configurarConexaoManager(Parametros("edoc.local", 8080));
    struct Caso {
        std::optional<std::string> edoc::ParametrosManager::*campo;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {&edoc::ParametrosManager::edoc_host, "Atenção! Host não configurado!"},
        {&edoc::ParametrosManager::edoc_porta, "Atenção! Porta não configurada!"},
        {&edoc::ParametrosManager::edoc_grupo, "Atenção! Grupo não configurado!"},
        {&edoc::ParametrosManager::edoc_usuario, "Atenção! Usuario não configurado!"},
        {&edoc::ParametrosManager::edoc_senha, "Atenção! Senha não configurada!"},
        {&edoc::ParametrosManager::edoc_delimitador, "Atenção! Delimitador não configurado!"},
    };
    // Each missing parameter, with every later one missing too: the first one is named.
    for (std::size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(casos[i].mensagem);
        auto p = Parametros("outro.local", 9090);
        // Clears parameter i and those after it through the member pointers. With i = 2, the
        // group, user, password and delimiter are missing, and the message has to name the group.
        for (std::size_t j = i; j < casos.size(); ++j) p.*(casos[j].campo) = std::nullopt;
        EXPECT_EQ(m.configurarConexaoManagerTexto(p),
                  std::string("Ocorreu um erro ao configurar os Parâmetros do eDoc. Segue abaixo o erro retornado.\r") +
                      casos[i].mensagem);
        // The connection of before stays.
        EXPECT_EQ(m.ServerURL(), "http://edoc.local:8080");
    }
}

TEST(ManagerEdoc, ServerAddress) {
    struct Caso {
        std::string host;
        std::string url;
    };
    for (const auto& c : std::vector<Caso>{{"edoc.local", "http://edoc.local:8080"},
                                          {"HTTPS://edoc.local/", "HTTPS://edoc.local:8080"},
                                          {"https://edoc.local", "https://edoc.local:8080"},
                                          {"http://10.0.0.5", "http://10.0.0.5:8080"}}) {
        SCOPED_TRACE(c.host);
        edoc::TManagerEdoc m;
        m.configurarConexaoManager(Parametros(c.host, 8080));
        EXPECT_EQ(m.ServerURL(), c.url);
    }
}

// The same kind of line gives different results by emission mode. In FS-DA a registered note
// becomes P only with code 999, and with code 100 it stays as read. CONTINGENCIA replaces code 1
// by 999. A rejected EPEC keeps its reason and gets the advice to wait appended after a CR.
TEST(ManagerEdoc, SendResultAndContingency) {
    struct Caso {
        std::string modo;
        std::string linha;
        std::string codigo;      // after the rules
        std::string situacao;
        std::string descricao;
    };
    const std::string k = Chave();
    const std::string autorizada = Junta(Campos(k, "100", "Autorizado o uso", "AUTORIZADA"), "|");
    const std::vector<Caso> casos = {
        {"Normal", autorizada, "100", "A", "Autorizado o uso"},
        {"FS-DA", Junta(Campos(k, "999", "Nota registrada", "REGISTRADA"), "|"), "999", "P",
         "NFe emitida em Contingência FS-DA"},
        {"FS-DA", Junta(Campos(k, "100", "Nota registrada", "REGISTRADA"), "|"), "100", "REGISTRADA",
         "Nota registrada"},
        {"CONTINGENCIA", Junta(Campos(Chave("58"), "1", "registrada", "REGISTRADA"), "|"), "999", "P",
         "MDFe emitido em Contingência"},
        {"DPEC", Junta(Campos(k, "124", "DPEC recebido", "RECEBIDA"), "|"), "124", "P",
         "NFe emitida em Contingência DPEC"},
        {"EPEC", Junta(Campos(Chave("55", '4'), "124", "EPEC enviado", "RECEBIDA"), "|"), "124", "P",
         "NFe emitida em Contingência EPEC"},
        {"EPEC", Junta(Campos(Chave("55", '4'), "468", "Rejeicao: EPEC", "REJEITADA"), "|"), "468", "P",
         "Rejeicao: EPEC\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e Realize a "
         "Trasmissão da NFe Novamente."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo + ": " + c.linha);
        edoc::TManagerEdoc m;
        // Configuring supplies the delimiter the line is split by. No second consult is asked for
        // below, so the result comes from the line itself.
        m.configurarConexaoManager(Parametros("edoc.local", 1));
        m.descricaoSituacao = Descreve;
        TRetornoManager r;
        m.interpretarRetornoEnvio(9, k, r, false, c.modo, c.linha);
        EXPECT_EQ(r.id_documento, 9);
        EXPECT_EQ(r.codigoRetorno, c.codigo);
        EXPECT_EQ(r.situacao, c.situacao);
        EXPECT_EQ(r.descricaoRetorno, c.descricao);
        if (c.descricao.find("Contingência") != std::string::npos) {
            EXPECT_EQ(r.descricaoSituacao, "Processamento");
            EXPECT_EQ(r.descricaoFormaEmissao, c.modo);
        }
    }
}

TEST(ManagerEdoc, SendResultConsultsAgainByKey) {
    edoc::TManagerEdoc m;
    std::string pedida;
    m.consultarDocumento = [&](const std::string& chave, std::int64_t id) {
        pedida = chave;
        TRetornoManager r;
        r.id_documento = id + 1;  // the send step sets the id itself
        r.situacao = "A";
        return r;
    };
    TRetornoManager r;
    m.interpretarRetornoEnvio(5, Chave(), r, true, "Normal", "qualquer coisa");
    EXPECT_EQ(pedida, Chave());
    EXPECT_EQ(r.id_documento, 5);
    EXPECT_EQ(r.situacao, "A");

    // The return type is written out because a body that only throws would be deduced as void and
    // would not fit the function member.
    m.consultarDocumento = [](const std::string&, std::int64_t) -> TRetornoManager {
        throw edoc::EManager("EspdManNFeHandleNotFoundException Nota não encontrada");
    };
    try {
        m.interpretarRetornoEnvio(5, Chave(), r, true, "Normal", "");
        FAIL() << "no error";
    } catch (const edoc::EManager& e) {
        EXPECT_EQ(e.Message(),
                  "Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r"
                  "EspdManNFeHandleNotFoundException Nota não encontrada");
    }
}

// Blank pieces disappear wherever they stand, so leading, doubled and closing semicolons add no
// empty reasons. Trimming takes tabs as well as blanks, but only at the ends: a line break inside
// a reason stays part of it.
TEST(ManagerEdoc, ContingencyReasonsSplitAtSemicolons) {
    struct Caso {
        std::string texto;
        std::vector<std::string> motivos;
    };
    const Caso casos[] = {
        {"SEFAZ FORA DO AR; ;FALHA NA INTERNET DA FILIAL;", {"SEFAZ FORA DO AR", "FALHA NA INTERNET DA FILIAL"}},
        {"  UM MOTIVO  ", {"UM MOTIVO"}},
        {";;SEM INTERNET;;;SERVIDOR PARADO", {"SEM INTERNET", "SERVIDOR PARADO"}},
        // A line break is not a separator: the reasons are told apart by ";" alone.
        {"SEFAZ FORA DO AR\nFALHA", {"SEFAZ FORA DO AR\nFALHA"}},
        {"", {}},
        {" ; ;\t; ", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(edoc::MotivosContingencia(c.texto), c.motivos);
    }
}

}  // namespace
