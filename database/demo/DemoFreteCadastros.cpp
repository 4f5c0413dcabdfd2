// What the freight bill's editor looks up, by SQL after every draw (no draw): the parties a
// user may name as sender, recipient or consignee (relation types 1 customer, 2 company of
// the group, 3 carrier, and each freight clerk's setup of them: the freight analyst KORVA sees
// all three, the dispatch supervisor carriers and the group's companies), the carriers' trips
// of the last two load lists of the frigorífico and of the agribusiness company that name a
// driver and a plate, and the agribusiness company's freight-exit category, which asks the
// carried invoice of Sintegra's record 70 and is open to that company alone.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"

namespace demo {

void CadastrosFrete(db::Engine& e) {
    Executa(e, "INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_RELACIONAMENTO) "
               "SELECT DISTINCT ID_ENTIDADE, 1 FROM KORVA_VEN.CLIENTE WHERE ID_ENTIDADE IS NOT NULL");
    Executa(e, "INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_RELACIONAMENTO) "
               "SELECT DISTINCT EN.ID_ENTIDADE, 2 FROM KORVA_VEN.ENTIDADE EN, KORVA_FIS.EMPRESA EM "
               "WHERE EN.CPF_CNPJ = EM.CGC");
    Executa(e, "INSERT INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_ENTIDADE, ID_TIPO_RELACIONAMENTO) "
               "SELECT DISTINCT ID_ENTIDADE, 3 FROM KORVA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE IS NOT NULL");
    const struct {
        const char* usuario;
        std::vector<int> tipos;
    } setups[] = {{kUsuarioVendas, {1, 2, 3}}, {"SUPERVISOR", {2, 3}}};
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_VEN.SETUP_ENTIDADE", "ID_SETUP_ENTIDADE", std::size(setups));
    for (size_t k = 0; k < std::size(setups); ++k) {
        Executa(e, "INSERT INTO KORVA_VEN.SETUP_ENTIDADE (ID_SETUP_ENTIDADE, USERNAME) VALUES (:K, :U)",
                {BindChave("K", chaves[k]), BindTexto("U", setups[k].usuario)});
        for (int t : setups[k].tipos)
            Executa(e,
                    "INSERT INTO KORVA_VEN.ITEM_SETUP_ENTIDADE (ID_SETUP_ENTIDADE, ID_TIPO_RELACIONAMENTO) "
                    "VALUES (:K, :T)",
                    {BindChave("K", chaves[k]), BindNumero("T", t)});
    }

    // The trips, oldest first.
    struct Viagem {
        std::int64_t empresa, transportadora, motorista;
        double data;
        std::string placa;
    };
    std::vector<Viagem> viagens;
    for (int empresa : {kEmpresaFrigorifico, kEmpresaAgro}) {
        db::Binds b{BindNumero("E", empresa)};
        db::ExecResult r = e.Execute(
            "SELECT SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, DATA, PLACA_VEICULO FROM KORVA_VEN.ROMANEIO "
            "WHERE CODIGO_EMPRESA = :E AND CODIGO_MOTORISTA IS NOT NULL AND PLACA_VEICULO IS NOT NULL "
            "AND SEQUENCIAL_TRANSPORTADORA IS NOT NULL ORDER BY DATA DESC, SEQUENCIAL_ROMANEIO DESC",
            b);
        std::vector<Viagem> daEmpresa;
        while (daEmpresa.size() < 2 && r.rows && r.rows->Next())
            daEmpresa.push_back({empresa, Chave64(r.rows->Get(0)), Chave64(r.rows->Get(1)), Numero(r.rows->Get(2)),
                                 r.rows->Get(3).Text()});
        viagens.insert(viagens.end(), daEmpresa.rbegin(), daEmpresa.rend());
    }
    const std::vector<std::int64_t> ids =
        ChavesLivres(e, "KORVA_VEN.VIAGEM_TRANSPORTADORA", "ID_VIAGEM_TRANSPORTADORA", viagens.size());
    for (size_t k = 0; k < viagens.size(); ++k)
        Executa(e,
                "INSERT INTO KORVA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, CODIGO_EMPRESA, "
                "SEQUENCIAL_TRANSPORTADORA, DATA_VIAGEM, PLACA, CODIGO_MOTORISTA) VALUES (:K, :E, :T, :D, :P, :M)",
                {BindChave("K", ids[k]), BindChave("E", viagens[k].empresa),
                 BindChave("T", viagens[k].transportadora), BindData("D", viagens[k].data),
                 BindTexto("P", viagens[k].placa), BindChave("M", viagens[k].motorista)});

    const std::int64_t categoria =
        ChavesLivres(e, "KORVA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, PERMISSAO_EMPRESA, "
            "REGISTRO_70) VALUES (:K, 'PRESTACAO DE SERVICO DE TRANSPORTE', 1, 1, 1)",
            {BindChave("K", categoria)});
    Executa(e, "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_EMPRESA) VALUES (:K, :E)",
            {BindChave("K", categoria), BindChave("E", kEmpresaAgro)});
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET CATEGORIA_FRETE_SAIDA = :K WHERE CODIGO_EMPRESA = :E",
            {BindChave("K", categoria), BindChave("E", kEmpresaAgro)});
}

}  // namespace demo
