-- The statements of TF_IntegracaoMonitoramentoViagens.

-- @LayoutIntegracao
SELECT P.LAYOUT_INTEGRACAO FROM KORVA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA
