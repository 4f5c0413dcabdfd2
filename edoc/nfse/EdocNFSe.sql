-- The statements on the document-manager server's own NFS-e database ("EdocNFSe"), not on
-- the system's: marked fragments, as the whole-tree test prepares every other statement
-- on the system's reference schema, where their table does not exist.

-- The key the clerk typed, applied to the RPS the town rejected.
-- @AplicarChave fragment
UPDATE TspdNFSe SET nprotocolo = :PROTOCOLO, dtautorizacao = :HOJE, nnota = :NUMERO,
       codverificacao = '', situacao = 'ENVIADA'
 WHERE nrps = :NUMERO AND situacao = 'REJEITADA'
