// Paying suppliers through the banks, by SQL alone after the payables (no draw): every bank
// the titles are paid through sends its payments by remittance file, and the suppliers'
// register holds a current account, a savings account, a PIX key of each type and
// one supplier with neither.
#include <string>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

// A text bind, null when empty (as the register keeps a blank column).
db::Bind TextoOuNulo(const char* nome, const std::string& v) {
    return v.empty() ? db::Bind{nome, db::FieldType::String, db::ParamDir::In, db::Value()} : BindTexto(nome, v);
}

}  // namespace

void ContasFornecedores(db::Engine& e) {
    // Every paying bank follows FEBRABAN's 240-position layout and has its remittance folder.
    Executa(e, "UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = NVL(LEIAUTE_PAGFOR, 'CNAB 240'), "
               "REMESSA_PAGAMENTO_ELETRONICO = 'pagamentos/remessa/' || TO_CHAR(CODIGO_BANCO) "
               "WHERE CODIGO_BANCO IN (1, 33, 41, 237, 341, 356, 399, 409, 422, 637, 745, 756)");

    // A cattle producer, a natural person, who is paid by his CPF key.
    const std::int64_t entidade = ChavesLivres(e, "KORVA_VEN.ENTIDADE", "ID_ENTIDADE", 1)[0];
    const std::int64_t produtor = ChavesLivres(e, "KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", 1)[0];
    const std::string cpf = Cpf("452178963");
    // His farm's address is in Campo Grande, under its postal code.
    Executa(e, "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA, CODIGO_ENTIDADE, CPF_CNPJ, ENDERECO, NUMERO, "
               "BAIRRO, CEP, CIDADE, UF) SELECT :ID, 'JOAO BATISTA FERREIRA', 1, :ID, :CPF, 'RODOVIA MS 040 KM 32', "
               "'S/N', 'ZONA RURAL', MIN(C.CEP), MIN(CI.NOME), MIN(CI.UF) FROM KORVA_FIN.CEP C, KORVA_FIN.CIDADE CI "
               "WHERE CI.CODIGO_CIDADE = C.CODIGO_CIDADE AND CI.NOME = 'CAMPO GRANDE' AND CI.UF = 'MS'",
            {BindChave("ID", entidade), BindTexto("CPF", cpf)});
    Executa(e, "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC, NOME_FANTASIA, "
               "SITUACAO, BLOQUEADO, TIPO_PESSOA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO_AGENCIA, CONTA_CORRENTE, "
               "DIGITO_CONTA_CORRENTE, TIPO_CONTA, TIPO_CHAVE, CHAVE_PIX) VALUES (:F, :ID, 'JOAO BATISTA FERREIRA', "
               ":CPF, 'FAZENDA SANTA LUZIA', 'A', 0, 'F', NULL, NULL, NULL, NULL, NULL, NULL, '03', :CPF)",
            {BindChave("F", produtor), BindChave("ID", entidade), BindTexto("CPF", cpf)});

    // The other suppliers' register: keys written as the modality line writes them back (upper
    // case), the current and the savings account with their digits; the tannery has neither.
    const struct {
        int fornecedor;
        int banco;
        const char* agencia;
        const char* conta;
        const char* tipoConta;
        const char* tipoChave;
        const char* chave;  // nullptr: its own CNPJ
    } registro[] = {
        {9001, 237, "1234", "0098765", "1", "03", nullptr},
        {9002, 1, "3064", "00040112", "2", "", ""},
        {9003, 0, "", "", "", "02", "FINANCEIRO@EMBALAGENSPANTANAL.COM.BR"},
        {9004, 0, "", "", "", "01", "+5567999881234"},
        {9005, 0, "", "", "", "04", "7D9F0C2A-5B1E-4C3D-9A8F-2E6B1C4D7A90"},
    };
    for (const auto& r : registro) {
        std::string dag, dct;
        if (r.banco == 1) dag = DigitoBancoBrasil(r.agencia), dct = DigitoBancoBrasil(r.conta);
        else if (r.banco == 237) dag = DigitoBradesco(r.agencia), dct = DigitoBradesco(r.conta);
        Executa(e, "UPDATE KORVA_MAT.FORNECEDOR SET TIPO_PESSOA = 'J', CODIGO_BANCO = :B, CODIGO_AGENCIA = :A, "
                   "DIGITO_AGENCIA = :DA, CONTA_CORRENTE = :C, DIGITO_CONTA_CORRENTE = :DC, TIPO_CONTA = :TC, "
                   "TIPO_CHAVE = :TK, CHAVE_PIX = :K WHERE CODIGO_FORNECEDOR = :F",
                {r.banco ? BindNumero("B", r.banco) : db::Bind{"B", db::FieldType::Float, db::ParamDir::In, db::Value()},
                 TextoOuNulo("A", r.agencia), TextoOuNulo("DA", dag), TextoOuNulo("C", r.conta),
                 TextoOuNulo("DC", dct), TextoOuNulo("TC", r.tipoConta), TextoOuNulo("TK", r.tipoChave),
                 TextoOuNulo("K", r.chave ? r.chave : ""), BindNumero("F", r.fornecedor)});
        if (!r.chave)
            Executa(e, "UPDATE KORVA_MAT.FORNECEDOR SET CHAVE_PIX = CGC WHERE CODIGO_FORNECEDOR = :F",
                    {BindNumero("F", r.fornecedor)});
    }
}

}  // namespace demo
