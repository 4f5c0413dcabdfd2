/*
 * Fills a test database with two companies, one supplier and the document manager's parameters
 * before each test, and gives the tests short ways to add received documents and read them back.
 * Rows go in as the distribution would leave them, and the listing routine under test then turns
 * them into the documents the assertions look at. Tests that need other parameters replace the row
 * set here before they call the code.
 */
#pragma once
// The register the tests of the received documents share.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "purchasing/received/DocumentosRecebidos.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/db/DatabaseFixture.h"

namespace recebidos_teste {

using namespace recebidos;

// Company 1 (CNPJ 03456789000188) receives from its supplier 10 and a carrier 20.
class DocumentosRecebidosBase : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    std::int64_t proximo_ = 1;

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "03.456.789/0001-88"}, {"UF", "MS"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "04.567.812/0001-74"}, {"UF", "MS"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 501}, {"NOME", "EMBALAGENS SERRA AZUL LTDA"}, {"UF", "SP"},
                                        {"CPF_CNPJ", xmlimport_teste::kCnpjFornecedor}});
        t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 10}, {"ID_ENTIDADE", 501},
                                          {"RAZAO_SOCIAL", "EMBALAGENS SERRA AZUL LTDA"},
                                          {"CGC", xmlimport_teste::kCnpjFornecedor}});
        Parametros("edoc.exemplo.com.br", "|");
    }

    // The delete takes the rows of every company, so a test that wants parameters for company 2
    // has to insert them after this call.
    void Parametros(const char* host, const char* delimitador) {
        t.Exec("DELETE FROM KORVA_NFE.PARAMETROS");
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"XML_HOST", host}, {"XML_PORTA", 8080},
                                          {"XML_GRUPO", "MATRIZ"}, {"XML_USUARIO", "fiscal"}, {"XML_SENHA", "s3nh4"},
                                          {"EDOC_DELIMITADOR", delimitador}});
    }

    // A received document; `xml` non-empty stores its file as the distribution would.
    std::int64_t Recebido(const std::string& chave, const char* especie, const char* situacao, const char* download,
                          const std::string& xml = "", const char* data = "15/03/2024", std::int64_t empresa = 1) {
        // The id also drives NNF, so the first document is number 1001. The list comes newest
        // first, so the order of these calls fixes the order of Lista.
        const std::int64_t id = proximo_++;
        // The issuer is cut from the 14 digits at offset 6 of the key, so a full key is needed. A
        // CT-e gets a null total.
        t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
                 {{"ID_MDE_CONSULTARETORNO", id}, {"CODIGO_EMPRESA", empresa}, {"CHAVE", chave}, {"NNF", 1000 + id},
                  {"SERIE", "1"}, {"CNPJ_EMITENTE", chave.substr(6, 14)}, {"DHEMI", data}, {"TIPO_CONSULTA", especie},
                  {"SITUACAO", situacao}, {"VALOR_TOTAL", especie == std::string("CTE") ? db::Value() : db::Value(1234.56)},
                  {"XML_DOWNLOAD", download}, {"XML_EXPORTADO", download}, {"CIENCIAOPERACAO_CONFIRMADA", "N"}});
        if (!xml.empty())
            t.Insert("KORVA_FIS.MDE_XMLNFE",
                     {{"ID_MDE_XMLNFE", id}, {"ID_MDE_CONSULTARETORNO", id}, {"CHAVE", chave}, {"ARQUIVO_XML", xml}});
        return id;
    }

    // The period holds the default date of Recebido, 15/03/2024; the final false keeps the date
    // filter on.
    std::vector<DocumentoRecebido> Lista() {
        return ListaDocumentosRecebidos(1, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31), false);
    }

    // The reference points into `docs`, so it lasts only while that vector lives and is not
    // resized.
    DocumentoRecebido& PorChave(std::vector<DocumentoRecebido>& docs, const std::string& chave) {
        for (DocumentoRecebido& d : docs)
            if (d.chave == chave) return d;
        throw std::runtime_error("chave ausente " + chave);
    }

    std::int64_t N(const std::string& sql) { return t.Scalar(sql).Integer(); }
};

}  // namespace recebidos_teste
