// The return-invoice layouts' frame: members table, queries, dispatch, run,
// the sheet of a form without continuation and the write-back.
#include "layouts/returns/NotaDevolucaoLayout.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/CorpoLimitadoLayout.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "layouts/returns/JanelaDevolucao.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Frezzo_Quimica.h"
#include "layouts/returns/U_Impressao_Nota_Devolucao_Glacen.h"
#include "layouts/DescricaoVerificada.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace zelta::layouts {

namespace {

using print::Oito;
using print::S10cpp;
using print::S12cpp;
using print::S17cpp;
using print::S20cpp;
using print::Seis;
using D = DespachoDevolucao;

const QString kBase = QStringLiteral("Data_Base");

const MembroNotaDevolucao kMembros[] = {
    {"Glacen", "ImprimeNotaDevolucaoGlacen", "ex_impressao_nota_devolucao_glacen", {86, 160, Oito, S20cpp, {}}, "",
     20, D::Direto},
    {"Glacen_Ravelo", "ImprimeNotaDevolucaoGlacenRavelo", "ex_impressao_nota_devolucao_glacen_ravelo",
     {96, 150, Oito, S20cpp, {}}, "", 20},
    // Its item area has 18 rows (21 to 38) before the first total row: the
    // limit is those rows, so a 19th line never covers the totals.
    {"Glacen_Tavesso", "ImprimeNotaDevolucaoGlacenTavesso", "ex_impressao_nota_devolucao_glacen_tavessi",
     {96, 150, Oito, S20cpp, {}}, "/*PRG#7920*/", 18},
    {"Glacen_Sorrada", "ImprimeNotaDevolucaoGlacenSorrada", "ex_impressao_nota_devolucao_glacen_sorrada",
     {88, 165, Oito, S20cpp, {}}, "/*PRG #7956*/", 0, D::Guardado},
    {"Glacen_Morendo", "ImprimeNotaDevolucaoGlacenMorendo", "ex_impressao_nota_devolucao_glacen_morendo",
     {88, 165, Oito, S20cpp, {}}, "/*PRG #7956*/", 0, D::Guardado},
 {"Camdrel", "ImprimeNotaDevolucaoCamdrel", "ex_impressao_nota_devolucao_camdrel", {68, 80, Oito, S17cpp, {}}, "",
     0},
    {"CamdrelNovo", "ImprimeNotaDevolucaoCamdrelNovo", "ex_ImpressaoNotaDevolucaoCamdrelNovo",
     {68, 80, Oito, S17cpp, {}}, "", 0},
    {"Primoza", "ImprimeNotaDevolucaoPrimoza", "ex_impressao_nota_devolucao_primoza", {66, 96, Seis, S20cpp, {}},
     "/*PRG#7595*/", 0},
    {"Carnoval", "ImprimeNotaDevolucaoCarnoval", "ex_impressao_nota_devolucao_carnoval", {86, 160, Oito, S20cpp, {}}, "",
     20},
    {"Telpo", "ImprimeNotaDevolucaoTelpo", "ex_ImpressaoNotaDevolucaoTelpo", {86, 160, Oito, S20cpp, {}}, "", 20},
    {"Frezzo", "ImprimeNotaDevolucaoFrezzo", "ex_impressao_nota_devolucao_frezzo", {66, 96, Seis, S20cpp, {}},
     "/*PRG#6214*/", 0, D::Direto},
    {"FrezzoCP", "ImprimeNotaDevolucaoFrezzoCP", "ex_impressao_nota_devolucao_frezzocp", {66, 166, Seis, S20cpp, {}},
     "", 0},
    {"Frezzo_Quimica", "ImprimeNotaDevolucaoFrezzoQuimica", "", {66, 96, Seis, S20cpp, {}}, "", 0},
    {"Ombrel", "ImprimeNotaDevolucaoOmbrel", "ex_impressao_nota_devolucao_ombrel", {72, 170, Seis, S20cpp, {}}, "", 0},
    {"Vitamore", "ImprimeNotaDevolucaoVitamore", "ex_impressao_nota_devolucao_vitamore", {66, 140, Seis, S12cpp, {}},
     "", 0},
    {"Aurelca", "ImprimeNotaDevolucaoAurelca", "ex_impressao_nota_devolucao_aurelca", {72, 83, Seis, S10cpp, {}}, "",
     0},
    {"Vastoro", "ImprimeNotaDevolucaoVastoro", "ex_impressao_nota_devolucao_vastoro", {96, 175, Oito, S20cpp, {}}, "",
     0},
    {"Agrelon", "ImprimeNotaDevolucaoAgrelon", "ex_impressao_nota_devolucao_agrelon", {66, 140, Seis, S12cpp, {}},
     "/*PRG #6470*/", 0},
    {"CalforaNorte", "ImprimeNotaDevolucaoCalforaNorte", "ex_impressao_nota_devolucao_calforanorte",
     {66, 166, Seis, S20cpp, {}}, "", 0},
    {"Dunvale", "ImprimeNotaDevolucaoDunvale", "ex_ImpressaoNotaDevolucaoDunvale", {66, 160, Seis, S20cpp, true}, "",
     13},
};

// The keyword, the tag right after it, and the rest.
QString comTag(const char* palavra, const QString& tag, const QString& resto) {
    return QString::fromLatin1(palavra) + (tag.isEmpty() ? QString() : u' ' + tag) + resto;
}

db::Database& base() {
    db::Database* b = db::Database::find(kBase);
    if (!b) throw Exception(QStringLiteral("Banco de dados Data_Base não encontrado."));
    return *b;
}

} // namespace

std::span<const MembroNotaDevolucao> MembrosNotaDevolucao() { return kMembros; }

const MembroNotaDevolucao& MembroNotaDevolucaoPorNome(const char* nome) {
    for (const MembroNotaDevolucao& m : kMembros)
        if (std::strcmp(m.nome, nome) == 0) return m;
    throw Exception(QStringLiteral("Layout de nota de devolução desconhecido: %1").arg(QLatin1String(nome)));
}

QString SqlEmpresaDevolucao(const QString& tag) {
    return comTag(" SELECT", tag, QStringLiteral(R"( codigo_empresa
   FROM ZELTA_MAT.NOTA_SAIDA NS,
        ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN
  WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA
    AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE )"));
}

QString SqlNotasReferenciadas(const QString& tag) {
    return comTag(" SELECT", tag, QStringLiteral(R"( NS.NOTA_SAIDA, NS.DATA_EMISSAO   FROM ZELTA_MAT.NOTA_SAIDA NS,        ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN  WHERE NS.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA    AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE )"));
}

QString SqlPropriedadeDevolucao(const QString& tag) {
    return comTag("select", tag, QStringLiteral(R"( nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  from zelta_coop.propriedade_rural
 where id_propriedade_rural  = :propriedade)"));
}

QString SqlDevolucoes(const VariacaoDevolucao& v, bool comPropriedade) {
    QString s = comTag("SELECT", v.tag, QStringLiteral(R"( DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE,
       DEVOLUCAO_CLIENTE.SITUACAO SITUACAO_DEVOLUCAO,

)"));
    s += v.observacaoDaDevolucao ? QStringLiteral("       DEVOLUCAO_CLIENTE.OBSERVACAO,\n")
                                 : QStringLiteral("       NOTA_ENTRADA.OBSERVACOES,\n");
    s += QStringLiteral(R"(       NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA.NUMERO_NOTA NOTA_ENTRADA,
       NOTA_ENTRADA.CODIGO_EMPRESA, NOTA_ENTRADA.CODIGO_FORNECEDOR, NOTA_ENTRADA.ESPECIE, NOTA_ENTRADA.SERIE,
       NOTA_ENTRADA.DATA_ENTRADA, NOTA_ENTRADA.DATA_EMISSAO,
)");
    if (v.horaEntrada) s += QStringLiteral("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_ENTRADA,\n");
    s += QStringLiteral(R"(       NOTA_ENTRADA.TOTAL_PRODUTOS, NOTA_ENTRADA.VALOR_TOTAL, NOTA_ENTRADA.DESCONTOS DESCONTO,
       NOTA_ENTRADA.FRETE, NOTA_ENTRADA.DESPESAS_ACESSORIAS,
)");
    s += v.volumesZero ? QStringLiteral("       0 QUANTIDADE_VOLUMES,\n") : QStringLiteral(R"(       (SELECT SUM(DCI.QUANTIDADE)
          FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM DCI, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN
         WHERE DCI.ID_DEVOLUCAO_CLIENTE_NOTA = DCN.ID_DEVOLUCAO_CLIENTE_NOTA
           AND DCN.ID_DEVOLUCAO_CLIENTE = DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE) QUANTIDADE_VOLUMES,
)");
    s += QStringLiteral(R"(       NOTA_ENTRADA.ESPECIE_VOLUMES, NOTA_ENTRADA.SITUACAO, NOTA_ENTRADA.SEQUENCIAL_LANCAMENTO,
       NOTA_ENTRADA.PESO_BRUTO, NOTA_ENTRADA.PESO_LIQUIDO,
       DECODE(NOTA_ENTRADA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,
       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,
)");
    if (v.tipoNota) s += QStringLiteral("       DEVOLUCAO_CLIENTE.TIPO_NOTA,\n");
    s += v.clienteDoCadastro ? QStringLiteral("       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n")
                             : QStringLiteral("       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE, \n");
    s += QStringLiteral("       CLIENTE.NOME_FANTAZIA,\n");
    // A property's address comes as binds: its text is data, never SQL.
    s += comPropriedade ? QStringLiteral(R"(       :PROP_ENDERECO ENDERECO_CLIENTE,
       :PROP_BAIRRO BAIRRO_CLIENTE,
       :PROP_INSCRICAO INSCRICAO_ESTADUAL_CLIENTE,
       :PROP_CIDADE CIDADE_CLIENTE,
       :PROP_CEP CEP_CLIENTE,
       :PROP_UF UF_CLIENTE,
)")
                        : QStringLiteral(R"(       CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE, 
       CLIENTE.BAIRRO BAIRRO_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE, 
       CLIENTE.CIDADE CIDADE_CLIENTE,
       DECODE(CLIENTE.UF,'EX','',CLIENTE.CEP) CEP_CLIENTE, 
       DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE, 
)");
    if (v.clienteDoCadastro)
        s += QStringLiteral("       CLIENTE.CGC CGC_CLIENTE,\n");
    else
        s += QStringLiteral(R"(       DECODE(CONFIG_ZELTA.CALCULO_FATURAMENTO,'METODO_C',
              DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789')),
              DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC)) CGC_CLIENTE,
)");
    s += QStringLiteral(R"(       CLIENTE.E_MAIL, CLIENTE.FONE FONE_CLIENTE, CLIENTE.FAX FAX_CLIENTE, CLIENTE.CEP_COBRANCA,
       CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL,
       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,
       CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA, CLIENTE.E_MAIL_COBRANCA, CLIENTE.FONE_COBRANCA,
       CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA, CLIENTE.TIPO_PESSOA, CLIENTE.CGC_MATRIZ,
       CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO, CLIENTE.ID_ENTIDADE,
       CLIENTE.PONTO_REFERENCIA,
       TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,
)");
    if (v.validadeSuframa) s += QStringLiteral("       CLIENTE.DATA_VALIDADE_SUFRAMA,\n");
    if (v.tipoPessoaTransportadora) s += QStringLiteral("       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,\n");
    s += QStringLiteral(R"(       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,
       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,
       TRANSPORTADORA.PLACA_VEICULO,
       ZELTA_MAT.F_NATUREZA_OPERACAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) CODIGO_NATUREZA_OPERACAO,
       NATUREZA_OPERACAO.NOME DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_MAT.F_ALIQUOTA_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) ALIQUOTA_ICMS,
       ZELTA_MAT.F_BASE_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS,
       ZELTA_MAT.F_VALOR_ICMS(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS,
)");
    if (v.substituicao)
        s += QStringLiteral(R"(       ZELTA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) BASE_ICMS_SUBSTITUICAO,
       ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) IMPOSTO_ICMS_SUBSTITUICAO,
)");
    s += QStringLiteral(R"(       ZELTA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI
  FROM ZELTA.CONFIG_ZELTA, ZELTA_VEN.TRANSPORTADORA, ZELTA_MAT.NATUREZA_OPERACAO, ZELTA_FIN.TIPO_CLIENTE,
       ZELTA_VEN.ENTIDADE, ZELTA_FIN.CLIENTE, ZELTA_MAT.NOTA_ENTRADA, ZELTA_VEN.DEVOLUCAO_CLIENTE)");
    if (v.tipoPessoaTransportadora) s += QStringLiteral(",\n       ZELTA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA ");
    s += QStringLiteral(R"(
 WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA
   AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZELTA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA)
   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE
   AND ENTIDADE.ID_ENTIDADE   = CLIENTE.ID_ENTIDADE 
   AND CLIENTE.CODIGO_CLIENTE =  NOTA_ENTRADA.CODIGO_CLIENTE
   AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = DEVOLUCAO_CLIENTE.SEQUENCIAL_NOTA_ENTRADA)");
    if (v.tipoPessoaTransportadora)
        s += QStringLiteral("\n   AND TRANSPORTADORA.ID_ENTIDADE                    = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+) ");
    s += QStringLiteral(
        "\n   AND DEVOLUCAO_CLIENTE.ID_DEVOLUCAO_CLIENTE IN (select numero from zelta.clausula_in where chave = 0)");
    if (!v.ordem.isEmpty()) s += QStringLiteral("\n ") + v.ordem;
    return s;
}

QString SqlItensDevolucao(const QString& tag, bool porDescricao) { return SqlItensDevolucao(tag, VariacaoItens{}, porDescricao); }

QString SqlItensDevolucao(const QString& tag, const VariacaoItens& v, bool porDescricao) {
    QString uniao = comTag("SELECT", tag, QStringLiteral(R"( DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM,
       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA,
       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO,
       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE,
       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO,
       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO,
       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE,
       DEVOLUCAO_CLIENTE_ITEM.PESO,
       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC,
       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,
       PRODUTO.CODIGO_PRODUTO,
       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,
       PRODUTO.CODIGO_UNIDADE_MEDIDA,
       PRODUTO.CLASSIFICACAO_FISCAL,
       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA,
)"));
    uniao += v.regimeDecreto49113
                 ? QStringLiteral("       DECODE( ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113, 1,"
                                  "DECODE( CLIENTE.REGIME_RICMS_DECRETO_49113, 1,"
                                  "ITEM_GRUPO_ICMS.OBSERVACAO, NULL ), ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO,\n")
                 : QStringLiteral("       ITEM_GRUPO_ICMS.OBSERVACAO,\n");
    uniao += QStringLiteral(R"(       PRODUTO.EMBALAGEM,
       ITEM_SAIDA_PRODUTO.DESCONTO,
       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,
)");
    if (v.ipi) uniao += QStringLiteral("       ITEM_SAIDA_PRODUTO.VALOR_IPI,\n       PRODUTO.ALIQUOTA_IPI,\n");
    uniao += QStringLiteral(R"(       NOTA_SAIDA.NOTA_SAIDA,
       0 VALOR_DESCONTO
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA, ZELTA_VEN.ITEM_SAIDA_PRODUTO,
       ZELTA_VEN.PRODUTO, ZELTA_FIN.CLIENTE, ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_VEN.GRUPO_ICMS, ZELTA_MAT.ESTADO,
       ZELTA_MAT.NOTA_SAIDA
 WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA
   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.DESTINO                          = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO
UNION ALL
SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL,
       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ')||TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00'))||'%',
       NULL, NULL, NULL, NULL, NULL, 0, 0,
)");
    const QString ipiZero = v.ipi ? QStringLiteral("       0 VALOR_IPI,\n       0 ALIQUOTA_IPI,\n") : QString();
    uniao += ipiZero + QStringLiteral(R"(       NULL, NSD.VALOR
  FROM ZELTA_MAT.NOTA_SAIDA_DESCONTO NSD, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN
 WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA
   AND NSD.TIPO                  <> 'ES'
   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE)");
    if (v.observacoesCorpo) {
        // The referenced invoices' body observations, in three pieces of 130;
        // each piece carries its number and its invoice's reference, so the
        // pieces sort in text order, invoice by invoice, after the discounts.
        static const char* const kPartes[][3] = {{"1", "1", nullptr}, {"2", "131", "130"}, {"3", "261", "260"}};
        for (const auto& [peca, inicio, alem] : kPartes) {
            uniao += QStringLiteral("\nUNION ALL\nSELECT %1, DCN.ID_DEVOLUCAO_CLIENTE_NOTA, 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL, "
                                    "NULL, NULL, NULL,\n"
                                    "       SUBSTR(N.OBSERVACOES_CORPO,%2,130) OBSERVACAO,\n"
                                    "       NULL, 0, 0,\n")
                         .arg(QLatin1String(peca), QLatin1String(inicio)) +
                     ipiZero +
                     QStringLiteral("       0, 0\n  FROM ZELTA_MAT.NOTA_SAIDA N, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN\n"
                                    " WHERE N.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA\n"
                                    "   AND DCN.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE\n"
                                    "   AND N.OBSERVACOES_CORPO IS NOT NULL");
            if (alem) uniao += QStringLiteral("\n   AND LENGTH(N.OBSERVACOES_CORPO) > %1").arg(QLatin1String(alem));
        }
    }
    if (!porDescricao) return uniao + (v.observacoesCorpo ? QStringLiteral("\n ORDER BY 11, 2, 1") : QStringLiteral("\n ORDER BY 11, 1"));
    return QStringLiteral("SELECT I.*,        COUNT(1) Over() QTD_ITENS   FROM(") + uniao +
           QStringLiteral(") I  ORDER BY DESCRICAO_PRODUTO, ID_DEVOLUCAO_CLIENTE_NOTA");
}

QString SqlItensSemDescontos(bool porQuantidade, bool ipi) {
    return QStringLiteral("SELECT DEVOLUCAO_CLIENTE_ITEM.*, \n") +
           (porQuantidade ? QStringLiteral("       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO "
                                           "VALOR_TOTAL_PRODUTO,\n")
                          : QStringLiteral("       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
                                           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * "
                                           "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO,\n")) +
           QStringLiteral(R"(       PRODUTO.CODIGO_PRODUTO, PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, PRODUTO.CODIGO_UNIDADE_MEDIDA,
       PRODUTO.CLASSIFICACAO_FISCAL, ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, ITEM_GRUPO_ICMS.OBSERVACAO,
       PRODUTO.EMBALAGEM, ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS,
)") + (ipi ? QStringLiteral("       ITEM_SAIDA_PRODUTO.ALIQUOTA_IPI, ITEM_SAIDA_PRODUTO.VALOR_IPI,\n") : QString()) +
           QStringLiteral(R"(       NOTA_SAIDA.NOTA_SAIDA
  FROM ZELTA_VEN.DEVOLUCAO_CLIENTE_ITEM, ZELTA_VEN.DEVOLUCAO_CLIENTE_NOTA, ZELTA_VEN.ITEM_SAIDA_PRODUTO,
       ZELTA_VEN.PRODUTO, ZELTA_FIN.CLIENTE, ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_VEN.GRUPO_ICMS, ZELTA_MAT.ESTADO,
       ZELTA_MAT.NOTA_SAIDA
 WHERE DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA = DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA
   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO
 ORDER BY DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, PRODUTO.DESCRICAO_FATURAMENTO )");
}

QString TextoNumero(double numero) { return core::Decimal::fromDouble(numero).toString(0); }

QString DocumentoTransportadora(const QString& cgc, const QString& tipoPessoa) {
    const QString tipo = tipoPessoa.trimmed();
    if (cgc == QLatin1String(".") || (tipo != QLatin1String("J") && tipo != QLatin1String("F"))) return cgc;
    // A stored id without digits has no number to put in the mask.
    if (zelta::SomenteNumeros(cgc).isEmpty()) return {};
    QString texto = cgc;
    return tipo == QLatin1String("J") ? FormataCNPJ(texto) : FormataCPF(texto);
}

int EmpresaDevolucaoCorrente(const QObject* owner, const QString& tag) {
    const QVariant corrente = DevolucaoCorrenteJanela(owner);
    db::Query q(kBase);
    q.sql().setText(SqlEmpresaDevolucao(tag));
    q.paramByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).setValue(corrente);
    q.open();
    return q.eof() ? 0 : q.fieldByName(QStringLiteral("codigo_empresa")).asInteger();
}

std::span<const RepasseNotaDevolucao> RepassesDevolucaoGlacen() {
    static const RepasseNotaDevolucao kRepasses[] = {{4, &ImprimeNotaDevolucaoGlacenRavelo},
                                                     {5, &ImprimeNotaDevolucaoGlacenTavesso}};
    return kRepasses;
}

void AvisaNotaNaoEncontrada() { ui::Dialogs::messageBox(kNotaNaoEncontrada, kCaptionAdvertencia, ui::MB_ICONWARNING); }

std::span<const RepasseNotaDevolucao> RepassesDevolucaoFrezzo() {
    static const RepasseNotaDevolucao kRepasses[] = {{6, &ImprimeNotaDevolucaoFrezzoQuimica}};
    return kRepasses;
}

void RepassaNotaDevolucao(const MembroNotaDevolucao& membro, std::span<const RepasseNotaDevolucao> repasses,
                          QObject* owner, print::RDprint* impressora) {
    if (membro.despacho == DespachoDevolucao::Nenhum) return;
    const QString tag = QString::fromLatin1(membro.tag);
    int empresa = 0;
    if (membro.despacho == DespachoDevolucao::Direto) {
        empresa = EmpresaDevolucaoCorrente(owner, tag);
    } else {
        try {
            empresa = EmpresaDevolucaoCorrente(owner, tag);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            // The member prints the selection itself, as company 0.
            AvisaNotaNaoEncontrada();
        }
    }
    for (const RepasseNotaDevolucao& r : repasses)
        if (r.empresa == empresa) {
            r.layout(owner, impressora);
            zelta::abort();
        }
}

int LinhasItemDevolucao(const QVariantHash& item) {
    if (TipoItem(item) != TipoItemDevolucao::Observacao) return 1;
    return 1 + int(item.value(QStringLiteral("OBSERVACAO")).toString().count(u'\r'));
}

int PartesObservacaoDevolucao(const QString& observacao, int largura) {
    return largura <= 0 ? 0 : int((observacao.size() + largura - 1) / largura);
}

TipoItemDevolucao TipoItem(const QVariantHash& item) {
    if (!item.value(QStringLiteral("CODIGO_PRODUTO")).isNull()) return TipoItemDevolucao::Produto;
    const QVariant obs = item.value(QStringLiteral("OBSERVACAO"));
    return obs.isNull() || obs.toString().isEmpty() ? TipoItemDevolucao::Desconto : TipoItemDevolucao::Observacao;
}

FonteDados FonteItem(const QVariantHash& item) {
    return [&item](const QString& coluna) -> QVariant {
        const auto it = item.find(coluna.toUpper());
        if (it == item.end()) throw Exception(QStringLiteral("Coluna %1 ausente dos itens da devolução.").arg(coluna));
        return it.value();
    };
}

int PaginasTransportadas(const LinhasLayout& itens, int capacidade, int limite, bool aposLinha) {
    const bool continua = int(itens.size()) > limite;
    int paginas = 1, naPagina = 0, reservada = 0;
    bool transportar = false;
    core::Decimal total;
    const auto quebra = [&] {
        if (!continua || naPagina < capacidade - reservada) return;
        transportar = true;
        ++paginas;
        naPagina = 0;
    };
    for (const QVariantHash& item : itens) {
        if (!aposLinha) quebra();
        if (transportar && total > core::Decimal()) {
            reservada = 1;
            transportar = false;
        }
        ++naPagina;
        if (TipoItem(item) == TipoItemDevolucao::Produto)
            total += db::values::toDecimal(item.value(QStringLiteral("VALOR_TOTAL_PRODUTO")));
        if (aposLinha) quebra();
    }
    return paginas;
}

const Posicao kATransportarDevolucao[2] = {
    {0, 28, QStringLiteral("\"A TRANSPORTAR....    \""), {}, {}, {}, true},
    {0, 49, QStringLiteral("TOTAL"), {mascara("##,###,##0.00")}, {}, {}, true}};
const Posicao kDeTransporteDevolucao[2] = {
    {0, 10, QStringLiteral("\"DE TRANSPORTE .....  \""), {}, {}, {}, true},
    {0, 31, QStringLiteral("TOTAL"), {mascara("###,##0.00")}, {}, {}, true}};

QString TextoNotaReferenciada(const QVariantHash& nota) {
    return QStringLiteral("NOTA FISCAL Nro. ") + AplicaFormato(nota.value(QStringLiteral("NOTA_SAIDA")), {}) +
           QStringLiteral(" EMITIDA EM: ") + AplicaFormato(nota.value(QStringLiteral("DATA_EMISSAO")), {});
}

LinhasLayout ItensPorTipo(const LinhasLayout& itens) {
    LinhasLayout linhas = itens;
    for (QVariantHash& item : linhas) switch (TipoItem(item)) {
        case TipoItemDevolucao::Produto:
            item.insert(kItemProduto, 1);
            item.insert(kItemTransporte, item.value(QStringLiteral("VALOR_TOTAL_PRODUTO")));
            break;
        case TipoItemDevolucao::Observacao:
            item.insert(kItemTexto, zelta::RemoveAcentos(item.value(QStringLiteral("OBSERVACAO")).toString()));
            break;
        case TipoItemDevolucao::Desconto: break;
        }
    return linhas;
}

void ImprimeFolhaDevolucao(DevolucaoCorrente& d, const FolhaDevolucao& folha, int capacidade) {
    // Every row a form line takes counts, and the count comes before the
    // form is placed: a return that does not fit leaves no half form behind.
    const int partes = PartesObservacaoDevolucao(d.observacao, folha.larguraObservacao);
    int linhas = partes;
    for (const QVariantHash& item : d.itens) linhas += LinhasItemDevolucao(item);
    if (capacidade > 0 && linhas > capacidade) throw CapacidadeExcedida();
    // The sheet: the header, one item row a line from the line after
    // `linhaAntesItens` (an observation row a line per carriage return), an
    // empty line, the invoice observations in pieces, the totals, the
    // referenced invoices and what the member prints last.
    static const QString kPartes = QStringLiteral("partesObservacao");
    const Posicao parte[] = {{0, folha.colunaObservacao, QStringLiteral("PARTE"), {}, {}, {}, true}};
    const Posicao referencia[] = {{0, folha.colunaReferencias, QStringLiteral("TEXTO_REFERENCIA"), {}, {}, {}, true}};
    DescricaoLayout descricao;
    descricao.cabecalho = {{kFonteDevolucao, folha.cabecalho}};
    BandaLayout banda;
    banda.fonte = kItensDevolucao;
    banda.continua = false;
    banda.area.linhaInicial = folha.linhaAntesItens;
    banda.tipos = {{kItemProduto, folha.produto}, {kItemTexto, {}, folha.colunaTextoItem}, {{}, folha.desconto}};
    descricao.banda = banda;
    descricao.blocos = {{.tipo = BlocoLayout::Resumo, .fonte = kPartes, .deslocamento = 1, .mapa = parte},
                        {.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = folha.totais}};
    if (folha.linhaReferencias > 0 && folha.maximoReferencias > 0)
        descricao.blocos.push_back({.tipo = BlocoLayout::Resumo,
                                    .fonte = kReferenciadasDevolucao,
                                    .linha = folha.linhaReferencias,
                                    .coluna = folha.colunaReferencias,
                                    .texto = QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"),
                                    .mapa = referencia,
                                    .maximo = folha.maximoReferencias});
    descricao.blocos.push_back({.tipo = BlocoLayout::Mapa, .fonte = kFonteDevolucao, .mapa = folha.final});
    DadosLayout dados = DadosDevolucao(d);
    dados.linhas.insert(kItensDevolucao, [&d] { return ItensPorTipo(d.itens); });
    dados.linhas.insert(kPartes, [&d, &folha, partes] {
        LinhasLayout pecas;
        for (const QString& p : PartesTexto(d.observacao, folha.larguraObservacao, partes))
            pecas.push_back({{QStringLiteral("PARTE"), p}});
        return pecas;
    });
    DeclaraColunasDevolucao(descricao, d);
    descricao.colunas.insert(kPartes, {QStringLiteral("PARTE")});
    VerificaDescricao(QStringLiteral("NotaDevolucaoLayout"), descricao);
    ImprimeDescricao(d.impressora, descricao, dados);
    d.linhas = linhas;
}

namespace {

// The printed return takes its number and situation "I", and the company's
// sequence is brought up to the number, never lowered, in one unit of work.
// A return another workstation wrote back meanwhile is left as it is.
void gravaDevolucaoImpressa(const QString& tag, const QVariant& id, double nota, int empresa,
                            bool soSituacao = false) {
    db::Transaction transacao(base());
    if (soSituacao) {
        db::Query q(kBase);
        q.sql().setText(comTag("UPDATE", tag, QStringLiteral(R"( ZELTA_VEN.DEVOLUCAO_CLIENTE
   SET SITUACAO = 'I'
 WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND NVL(SITUACAO, ' ') NOT IN ('I', 'C'))")));
        q.paramByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).setValue(id);
        q.execSql();
        transacao.commit();
        return;
    }
    db::Query q(kBase);
    q.sql().setText(comTag("UPDATE", tag, QStringLiteral(R"( ZELTA_VEN.DEVOLUCAO_CLIENTE
   SET SITUACAO = 'I',
       NUMERO_NOTA_ENTRADA = :nota
 WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND NVL(SITUACAO, ' ') NOT IN ('I', 'C'))")));
    q.paramByName(QStringLiteral("nota")).setValue(nota);
    q.paramByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).setValue(id);
    q.execSql();
    if (q.rowsAffected() == 0) return;
    db::Query s(kBase);
    s.sql().setText(comTag("UPDATE", tag, QStringLiteral(R"( ZELTA_MAT.NOTA_SAIDA_SEQUENCIA
   SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)
 WHERE CODIGO_EMPRESA = :empresa)")));
    s.paramByName(QStringLiteral("nota")).setValue(nota);
    s.paramByName(QStringLiteral("empresa")).setValue(empresa);
    s.execSql();
    transacao.commit();
}

// The rural property's address, when the window chose one that exists.
std::optional<QVariantHash> enderecoPropriedade(const QString& tag, QObject* owner) {
    db::Query p(kBase);
    p.sql().setText(SqlPropriedadeDevolucao(tag));
    p.paramByName(QStringLiteral("propriedade")).setValue(PropriedadeRuralJanela(owner));
    p.open();
    if (p.eof()) return std::nullopt;
    return LinhaDoConjunto(p);
}

} // namespace

namespace {

// The return as the run read it: its situation, which its numbering sets.
NotaLida DevolucaoLida(const DevolucaoCorrente& d) {
    return NotaLida{QStringLiteral("A devolução %1").arg(d.id().toString()),
                    QStringLiteral("ZELTA_VEN.DEVOLUCAO_CLIENTE"),
                    QStringLiteral("ID_DEVOLUCAO_CLIENTE"),
                    d.id(),
                    {{QStringLiteral("SITUACAO"), d.linha.value(QStringLiteral("SITUACAO_DEVOLUCAO"))}}};
}

bool imprimeEGrava(const QString& situacao) { return situacao != QLatin1String("I") && situacao != QLatin1String("C"); }

// Form control 0 (a Null control is not 0).
bool controleFormularioZero() {
    const QVariant controle = LeConfiguracao(QStringLiteral("controla_formulario"));
    return !controle.isNull() && db::values::toDecimal(controle) == 0;
}

// The return's own write-back, inside the numbering's unit of work.
void gravaNumeroDevolucao(const QString& tag, const QVariant& id, double nota) {
    db::Query q(kBase);
    q.sql().setText(comTag("UPDATE", tag, QStringLiteral(R"( ZELTA_VEN.DEVOLUCAO_CLIENTE
   SET SITUACAO = 'I',
       NUMERO_NOTA_ENTRADA = :nota
 WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE
   AND NVL(SITUACAO, ' ') NOT IN ('I', 'C'))")));
    q.paramByName(QStringLiteral("nota")).setValue(nota);
    q.paramByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE")).setValue(id);
    q.execSql();
}

// The next number after the company's series-6 invoices, incoming and
// outgoing (1 when it has none).
double proximoNumeroSerie6(int empresa) {
    return db::Query::scalar(QStringLiteral(R"(SELECT MAX(nota_entrada)+1 numero_nota
  FROM (SELECT MAX(numero_nota) nota_entrada FROM zelta_mat.nota_entrada
         WHERE codigo_empresa = :codigo_empresa AND serie = '6' AND especie = 'NF'
        UNION ALL
        SELECT MAX(nota_saida) FROM zelta_mat.nota_saida
         WHERE codigo_empresa = :codigo_empresa AND serie = '6' AND especie = 'NF'))"),
                             {{QStringLiteral("codigo_empresa"), empresa}}, 1)
        .toDouble();
}

// One return: its number, its form, its write-back.
void imprimeDevolucao(const MembroNotaDevolucao& membro, const VariacaoDevolucao& v, DevolucaoCorrente& d,
                      const std::function<void(DevolucaoCorrente&)>& imprime) {
    const QString tag = QString::fromLatin1(membro.tag);
    const QString situacaoDevolucao = d.linha.value(QStringLiteral("SITUACAO_DEVOLUCAO")).toString().trimmed();
    const QString situacaoNota = d.linha.value(QStringLiteral("SITUACAO")).toString().trimmed();
    const bool grava = imprimeEGrava(v.situacaoDaNota ? situacaoNota : situacaoDevolucao);
    // A printed return, or one whose incoming invoice is printed or cancelled,
    // keeps the incoming invoice's number: a number drawn for it and never
    // stored would print again on the next return.
    bool numera = v.numero != NumeroDevolucao::Proprio && situacaoDevolucao != QLatin1String("I") &&
                  imprimeEGrava(situacaoNota);
    if (numera && v.numero != NumeroDevolucao::AntesDoFormulario) numera = controleFormularioZero();
    NumeracaoImpressao numeracao;
    bool gravada = false;
    const NotaLida lida = DevolucaoLida(d);
    if (numera) {
        const bool antes = v.numero == NumeroDevolucao::AntesDoFormulario;
        d.numero = ProximoNumeroSaltandoZeros(numeracao.reserva(d.empresa(), lida), antes);
        // Under the same lock, never below a series-6 number already issued.
        if (v.numero == NumeroDevolucao::ControleFormularioSerie)
            d.numero = std::max(d.numero, proximoNumeroSerie6(d.empresa()));
        if (antes) {
            numeracao.grava(d.empresa(), d.numero, lida, [&] { gravaNumeroDevolucao(tag, d.id(), d.numero); });
            gravada = true;
        }
    }
    imprime(d);
    if (gravada || !grava) return;
    if (numeracao.reservado())
        numeracao.grava(d.empresa(), d.numero, lida, [&] { gravaNumeroDevolucao(tag, d.id(), d.numero); });
    else
        gravaDevolucaoImpressa(tag, d.id(), d.numero, d.empresa());
}

// A run whose write-backs are one unit: each company's numbering lock taken
// at its first number and held to the end, the write-backs kept until every
// return is laid out.
class CorridaUnica {
public:
    CorridaUnica(const MembroNotaDevolucao& membro, const VariacaoDevolucao& v)
        : tag_(QString::fromLatin1(membro.tag)), v_(v) {}

    void imprime(DevolucaoCorrente& d, const std::function<void(DevolucaoCorrente&)>& imprime) {
        const QString situacaoDevolucao = d.linha.value(QStringLiteral("SITUACAO_DEVOLUCAO")).toString().trimmed();
        const QString situacaoNota = d.linha.value(QStringLiteral("SITUACAO")).toString().trimmed();
        const bool grava = v_.gravaSoSituacao ? situacaoNota != QLatin1String("C")
                                              : imprimeEGrava(v_.situacaoDaNota ? situacaoNota : situacaoDevolucao);
        bool numera = v_.numero != NumeroDevolucao::Proprio &&
                      (v_.numeraDevolucao ? v_.numeraDevolucao(d.linha)
                                          : situacaoDevolucao != QLatin1String("I") && imprimeEGrava(situacaoNota));
        if (numera && v_.numero != NumeroDevolucao::AntesDoFormulario) numera = controleFormularioZero();
        if (numera) {
            d.numero = proximo(d.empresa());
            // Every return of the run is read again under its company's lock.
            if (!numeracoes_[d.empresa()]->inalterada(DevolucaoLida(d))) {
                numeracoes_.clear();
                throw NotaNumeradaPorOutro(DevolucaoLida(d).descricao);
            }
        } else if (v_.reimprimeNumeroGravado && situacaoDevolucao == QLatin1String("I"))
            d.numero = numeroGravado(d.id(), d.numero);
        imprime(d);
        if (grava) pendentes_.push_back({d.id(), d.numero, d.empresa(), numera, situacaoNota});
    }

    // Every write-back of the run in one unit, then the locks end.
    void grava() {
        {
            db::Transaction transacao(base());
            for (const GravacaoDevolucao& p : pendentes_)
                if (v_.gravacao)
                    v_.gravacao(p);
                else
                    gravaDevolucaoImpressa(tag_, p.id, p.nota, p.empresa, v_.gravaSoSituacao);
            transacao.commit();
        }
        numeracoes_.clear();
    }

private:
    // The number a printed return was stored with (`proprio` when it has none).
    static double numeroGravado(const QVariant& id, double proprio) {
        const QVariant n = db::Query::scalar(
            QStringLiteral("SELECT NUMERO_NOTA_ENTRADA FROM ZELTA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = :id"),
            {{QStringLiteral("id"), id}}, QVariant());
        return n.isNull() ? proprio : n.toDouble();
    }

    double proximo(int empresa) {
        const bool saltaZeros = v_.numero == NumeroDevolucao::AntesDoFormulario ||
                                v_.numero == NumeroDevolucao::ControleFormularioSemZeros;
        std::unique_ptr<NumeracaoImpressao>& numeracao = numeracoes_[empresa];
        double numero;
        if (!numeracao) {
            numeracao = std::make_unique<NumeracaoImpressao>(kBase);
            numero = ProximoNumeroSaltandoZeros(numeracao->reserva(empresa), saltaZeros);
        } else {
            numero = ProximoNumeroSaltandoZeros(ultimos_[empresa] + 1, saltaZeros);
        }
        if (v_.numero == NumeroDevolucao::ControleFormularioSerie) numero = std::max(numero, proximoNumeroSerie6(empresa));
        ultimos_[empresa] = numero;
        return numero;
    }

    QString tag_;
    const VariacaoDevolucao& v_;
    std::map<int, std::unique_ptr<NumeracaoImpressao>> numeracoes_;
    std::map<int, double> ultimos_;
    std::vector<GravacaoDevolucao> pendentes_;
};

} // namespace

void ExecutaNotaDevolucao(const MembroNotaDevolucao& membro, const VariacaoDevolucao& v, QObject* owner,
                          print::RDprint& impressora, const std::function<void(DevolucaoCorrente&)>& imprime,
                          bool porDescricao) {
    if (v.dialogo && !ExecutaPrintDialog1Devolucao(owner)) return;
    AplicaPagina(impressora, membro.pagina);
    impressora.TamanhoQteColunas = std::max(impressora.TamanhoQteColunas, v.colunasMinimas);
    if (v.preview) impressora.OpcoesPreview.Preview = true;
    TrabalhoImpressao trabalho(impressora);
    // Whatever the component's cancel event does, a refused set-up ends the
    // run here: no return is written back for a form that never prints.
    if (v.setup && !impressora.Setup()) zelta::abort();
    const QString tag = QString::fromLatin1(membro.tag);
    const std::optional<QVariantHash> propriedade =
        v.propriedade ? enderecoPropriedade(tag, owner) : std::optional<QVariantHash>();
    db::Query devolucoes(kBase);
    devolucoes.sql().setText(v.sqlDevolucoes ? v.sqlDevolucoes(propriedade.has_value())
                                             : SqlDevolucoes(v, propriedade.has_value()));
    if (propriedade) {
        static const std::pair<const char*, const char*> kEndereco[] = {
            {"PROP_ENDERECO", "ENDERECO"}, {"PROP_BAIRRO", "BAIRRO"}, {"PROP_INSCRICAO", "INSCRICAO_PRODUTOR"},
            {"PROP_CIDADE", "CIDADE"},     {"PROP_CEP", "CEP"},       {"PROP_UF", "UF"}};
        for (const auto& [parametro, coluna] : kEndereco)
            devolucoes.paramByName(QString::fromLatin1(parametro))
                .setValue(propriedade->value(QString::fromLatin1(coluna)).toString());
    }
    devolucoes.open();
    devolucoes.first();
    const QString sqlItens = v.sqlItens.isEmpty() ? SqlItensDevolucao(tag, porDescricao) : v.sqlItens;
    std::optional<CorridaUnica> corrida;
    if (v.unidadeDaCorrida) corrida.emplace(membro, v);
    while (!devolucoes.eof()) {
        DevolucaoCorrente d(impressora, LinhaDoConjunto(devolucoes));
        d.numero = d.linha.value(QStringLiteral("NOTA_ENTRADA")).toDouble();
        const QString cgc = d.linha.value(QStringLiteral("CGC_CLIENTE")).toString();
        d.documento = d.linha.value(QStringLiteral("TIPO_PESSOA")).toString() == QLatin1String("J") ? PictureCnpj(cgc)
                                                                                                   : PictureCpf(cgc);
        d.inscricao = d.linha.value(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")).toString();
        const QString coluna = d.linha.contains(QStringLiteral("OBSERVACOES")) ? QStringLiteral("OBSERVACOES")
                                                                                : QStringLiteral("OBSERVACAO");
        d.observacao = zelta::TextoEmUmaLinha(d.linha.value(coluna).toString()).trimmed();
        d.itens = LinhasDaNota(sqlItens, QStringLiteral("ID_DEVOLUCAO_CLIENTE"), d.id());
        d.referenciadas = LinhasDaNota(SqlNotasReferenciadas(tag), QStringLiteral("ID_DEVOLUCAO_CLIENTE"), d.id());
        try {
            if (corrida)
                corrida->imprime(d, imprime);
            else
                imprimeDevolucao(membro, v, d, imprime);
        } catch (const CapacidadeExcedida&) {
            ui::Dialogs::messageDlg(kMensagemCapacidade, ui::mtInformation, ui::mbOK);
            // The forms of the returns already written back go out; this
            // one and the rest stay unprinted and unwritten. A run that is
            // one unit writes nothing and discards its job.
            if (!corrida) trabalho.fechar();
            zelta::abort();
        }
        devolucoes.next();
        if (!devolucoes.eof()) impressora.Novapagina();
    }
    devolucoes.close();
    if (corrida) corrida->grava();
    trabalho.fechar();
}

namespace {
// What kFonteDevolucao gives: the return's row and the computed columns.
QStringList colunasDevolucao(const DevolucaoCorrente& d) {
    QStringList devolucao = d.linha.keys();
    for (const char* c : {"NUMERO_TEXTO", "OBSERVACAO_LINHA", "OBSERVACAO_PRIMEIRA", "OBSERVACAO_SEGUNDA", "NUMERO",
                          "DOCUMENTO", "INSCRICAO", "CFOP", "FRETE_CAIXA"})
        devolucao.append(QString::fromLatin1(c));
    return devolucao;
}
} // namespace

void DeclaraColunasDevolucao(DescricaoLayout& descricao, const DevolucaoCorrente& d) {
    descricao.colunas.insert(kFonteDevolucao, colunasDevolucao(d));
    descricao.colunas.insert(kReferenciadasDevolucao,
                             ColunasDaConsulta(SqlNotasReferenciadas(QString()), {"TEXTO_REFERENCIA"}));
}

DescricaoLayout ComColunasDevolucao(DescricaoLayout descricao, const DevolucaoCorrente& d, const QString& fonte,
                                    std::initializer_list<const char*> calculadas) {
    DeclaraColunasDevolucao(descricao, d);
    QStringList colunas = colunasDevolucao(d);
    for (const char* c : calculadas) colunas.append(QString::fromLatin1(c));
    descricao.colunas.insert(fonte, colunas);
    return descricao;
}

DadosLayout DadosDevolucao(const DevolucaoCorrente& d) {
    DadosLayout dados;
    dados.campos.insert(kFonteDevolucao, [&d](const QString& coluna) -> QVariant {
        if (coluna == QLatin1String("NUMERO_TEXTO")) return TextoNumero(d.numero);
        if (coluna == QLatin1String("OBSERVACAO_LINHA")) return d.observacao;
        // The one-row forms' observation: up to 120 characters on one row; a
        // longer one in 150 and at most 300 more on the next.
        const bool longa = d.observacao.size() > 120;
        if (coluna == QLatin1String("OBSERVACAO_PRIMEIRA")) return longa ? d.observacao.left(150) : d.observacao;
        if (coluna == QLatin1String("OBSERVACAO_SEGUNDA")) return longa ? d.observacao.mid(150, 300) : QString();
        return d.valor(coluna);
    });
    dados.linhas.insert(kItensDevolucao, [&d] { return d.itens; });
    dados.linhas.insert(kReferenciadasDevolucao, [&d] {
        LinhasLayout notas = d.referenciadas;
        for (QVariantHash& nota : notas) nota.insert(QStringLiteral("TEXTO_REFERENCIA"), TextoNotaReferenciada(nota));
        return notas;
    });
    return dados;
}

QVariant ParteObservacao(const DevolucaoCorrente& d, const QString& coluna, int largura, int maximo) {
    static const QString kPrefixo = QStringLiteral("PARTE_OBSERVACAO_");
    if (!coluna.startsWith(kPrefixo)) return {};
    const QStringList partes = PartesTexto(d.observacao, largura, maximo);
    const int i = coluna.mid(kPrefixo.size()).toInt() - 1;
    return i >= 0 && i < partes.size() ? partes[i] : QString();
}

BlocoLayout BlocoNotasReferenciadas(int linha) {
    static const Posicao kNota[] = {{0, 23, QStringLiteral("TEXTO_REFERENCIA"), {}, {}, {}, true}};
    return {.tipo = BlocoLayout::Resumo,
            .fonte = kReferenciadasDevolucao,
            .linha = linha,
            .coluna = 23,
            .texto = QStringLiteral("ENTRADA DEVOLUCAO REFERENTE A:"),
            .mapa = kNota,
            .maximo = 4};
}

void ExecutaDevolucaoDescrita(const MembroNotaDevolucao& membro, const VariacaoDevolucao& v, QObject* owner,
                              print::RDprint& impressora, const DescricaoLayout& descricao,
                              const DadosMembroDevolucao& dadosMembro, bool porDescricao) {
    ExecutaNotaDevolucao(
        membro, v, owner, impressora,
        [&](DevolucaoCorrente& d) {
            DadosLayout dados = DadosDevolucao(d);
            if (dadosMembro) dadosMembro(d, dados);
            DescricaoLayout declarada = descricao;
            DeclaraColunasDevolucao(declarada, d);
            VerificaDescricao(QStringLiteral("NotaDevolucaoLayout"), declarada);
            ImprimeDescricao(d.impressora, declarada, dados);
        },
        porDescricao);
}

} // namespace zelta::layouts
