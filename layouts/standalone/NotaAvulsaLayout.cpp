// The stand-alone invoice layouts' frame: members table, queries, run and mark.
#include "layouts/standalone/NotaAvulsaLayout.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/CorpoLimitadoLayout.h"
#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/JanelaNotaAvulsa.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace zelta::layouts {

namespace {

using print::Oito;
using print::S10cpp;
using print::S12cpp;
using print::S17cpp;
using print::S20cpp;
using print::Seis;
using D = DialogoNotaAvulsa;
using N = NumeroNotaAvulsa;

// Must stay above kMembros: the table copies it, and objects in one file are initialised in the
// order they are written.
const PaginaLayout k88x165{88, 165, Oito, S20cpp, true};

// One row per layout, found by its first string, which must therefore be unique. The dialog value
// decides when ExecutaNotaAvulsa asks the user and opens the job; the numbering and mark values
// choose the branches in percorreNotas. The tag is placed in the SQL text as a comment. A row that
// ends at the tag takes the struct's default mark, so a new layout should be checked against those
// branches.
const MembroNotaAvulsa kMembros[] = {
    {"Glacen",
     "ImprimeNotaAvulsaGlacen",
     "ex_impressao_nota_avulsa_glacen",
     {86, 160, Oito, S20cpp, {}},
     D::Setup,
     N::Proprio,
     20,
     ""},
    {"Glacen_Ravelo",
     "ImprimeNotaAvulsaGlacenRavelo",
     "ex_impressao_nota_avulsa_glacen_ravelo",
     {96, 150, Oito, S20cpp, {}},
     D::Setup,
     N::Proprio,
     20,
     ""},
    {"Glacen_Tavesso",
     "ImprimeNotaAvulsaGlacenTavesso",
     "ex_impressao_nota_avulsa_glacen_tavesso",
     {96, 150, Oito, S20cpp, {}},
     D::Setup,
     N::Proprio,
     20,
     "/*PRG#7919*/"},
    {"Glacen_Continuo", "ImprimeNotaAvulsaGlacenContinuo", "ex_impressao_nota_avulsa_glacen_continuo", k88x165,
     D::Setup, N::Proprio, 0, "/*PRG#7962*/"},
    {"Glacen_Sorrada", "ImprimeNotaAvulsaGlacenSorrada", "ex_impressao_nota_avulsa_glacen_sorrada", k88x165, D::Setup,
     N::Proprio, 0, "/*PRG#7962*/"},
    {"Glacen_Morendo", "ImprimeNotaAvulsaGlacenMorendo", "ex_impressao_nota_avulsa_glacen_morendo", k88x165, D::Setup,
     N::Proprio, 0, "/*PRG#7962*/"},
    {"Ospra",
     "ImprimeNotaAvulsaOspra",
     "ex_impressao_nota_avulsa_ospra",
     {100, 165, Oito, S20cpp, {}},
     D::ImpressaoAposQ1,
     N::Proprio,
     20,
     ""},
    {"Velumia",
     "ImprimeNotaAvulsaVelumia",
     "ex_impressao_nota_avulsa_velumia",
     {},
     D::Nenhum,
     N::ProprioDoMembro,
     0,
     ""},
    {"Calfora",
     "ImprimeNotaAvulsaCalfora",
     "ex_impressao_nota_avulsa_calfora",
     {66, 96, {}, S12cpp, {}},
     D::ImpressaoAntes,
     N::NaImpressaoSaltaZeros,
     0,
     ""},
    {"CalforaNorte",
     "ImprimeNotaAvulsaCalforaNorte",
     "ex_impressao_nota_avulsa_calforanorte",
     {66, 166, {}, S12cpp, {}},
     D::ImpressaoAntes,
     N::NaImpressao,
     0,
     ""},
    {"Graniva",
     "ImprimeNotaAvulsaGraniva",
     "ex_impressao_nota_avulsa_graniva",
     {66, 166, {}, S12cpp, {}},
     D::ImpressaoAntes,
     N::NaImpressao,
     0,
     ""},
    {"Primoza",
     "ImprimeNotaAvulsaPrimoza",
     "ex_impressao_nota_avulsa_primoza",
     {66, 160, Seis, S20cpp, {}},
     D::ImpressaoAposQ1ESetup,
     N::Proprio,
     0,
     "/*PRG#7593*/"},
    {"Camdrel",
     "ImprimeNotaAvulsaCamdrel",
     "ex_impressao_nota_avulsa_camdrel",
     {68, 140, Oito, S17cpp, {}},
     D::Nenhum,
     N::ProprioDoMembro,
     0,
     ""},
    {"CamdrelNovo",
     "ImprimeNotaAvulsaCamdrelNovo",
     "ex_ImpressaoNotaAvulsaCamdrelNovo",
     {68, 140, Oito, S17cpp, {}},
     D::Nenhum,
     N::ProprioDoMembro,
     0,
     ""},
    {"Frezzo",
     "ImprimeNotaAvulsaFrezzo",
     "ex_impressao_nota_avulsa_frezzo",
     {66, 166, Seis, S20cpp, {}},
     D::ImpressaoAposQ1ESetup,
     N::Proprio,
     0,
     "/*PRG#6201*/"},
    {"Frezzo_Quimica",
     "ImprimeNotaAvulsaFrezzoQuimica",
     "",
     {66, 166, Seis, S20cpp, {}},
     D::ImpressaoAposQ1,
     N::Proprio,
     0,
     ""},
    {"FrezzoCP",
     "ImprimeNotaAvulsaFrezzoCP",
     "ex_impressao_nota_avulsa_frezzocp",
     {66, 166, Seis, S20cpp, {}},
     D::ImpressaoAposQ1,
     N::Proprio,
     0,
     ""},
    {"Carnoval",
     "ImprimeNotaAvulsaCarnoval",
     "ex_impressao_nota_avulsa_carnoval",
     {100, 165, Oito, S20cpp, {}},
     D::Setup,
     N::Proprio,
     20,
     ""},
    {"Telpo",
     "ImprimeNotaAvulsaTelpo",
     "ex_ImpressaoNotaAvulsaTelpo",
     {100, 165, Oito, S20cpp, {}},
     D::Setup,
     N::Proprio,
     20,
     ""},
    {"Quetzo",
     "ImprimeNotaAvulsaQuetzo",
     "ex_impressao_nota_avulsa_quetzo",
     {100, 165, Oito, S20cpp, {}},
     D::Setup,
     N::Proprio,
     20,
     ""},
    {"Ombrel",
     "ImprimeNotaAvulsaOmbrel",
     "ex_impressao_nota_avulsa_ombrel",
     {},
     D::ImpressaoAntes,
     N::NaImpressao,
     0,
     "/*PRG# 4453*/"},
    {"Vitamor",
     "ImprimeNotaAvulsaVitamor",
     "ex_impressao_nota_avulsa_vitamor",
     {66, 140, Seis, S17cpp, {}},
     D::Nenhum,
     N::Proprio,
     0,
     "",
     MarcaNotaAvulsa::Situacao},
    {"Aurelca",
     "ImprimeNotaAvulsaAurelca",
     "ex_impressao_nota_avulsa_aurelca",
     {72, 83, Seis, S10cpp, true},
     D::Setup,
     N::Proprio,
     0,
     "",
     MarcaNotaAvulsa::NumeradaAoImprimir},
    {"Vastoro",
     "ImprimeNotaAvulsaVastoro",
     "ex_impressao_nota_avulsa_vastoro",
     {96, 175, Oito, S20cpp, true},
     D::ImpressaoAposQ1ESetup,
     N::Proprio,
     0,
     "",
     MarcaNotaAvulsa::NumeradaAoImprimir},
    {"Impresta",
     "ImprimeNotaAvulsaImpresta",
     "ex_impressao_nota_avulsa_impresta",
     {88, 166, Oito, S12cpp, {}},
     D::ImpressaoAntes,
     N::Proprio,
     0,
     "",
     MarcaNotaAvulsa::NumeroMantido},
    {"Dunvale",
     "ImprimeNotaAvulsaDunvale",
     "ex_ImpressaoNotaAvulsaDunvale",
     {66, 160, Seis, S20cpp, true},
     D::Setup,
     N::Proprio,
     13,
     ""},
    {"BreltonsQuessaly", "ImprimeNotaAvulsaBreltonsQuessaly", "ex_ImpressaoNotaAvulsaBreltonsQuessaly", k88x165,
     D::Setup, N::Proprio, 0, "/*PRG#7962*/"},
    {"Terralux",
     "ImprimeNotaAvulsaTerralux",
     "",
     {66, 166, {}, S12cpp, {}},
     D::SetupAntesQ1,
     N::AntesDoFormulario,
     0,
     ""},
    {"Ovisto", "ImprimeNotaAvulsaOvisto", "", {66, 166, {}, S12cpp, {}}, D::SetupAntesQ1, N::AntesDoFormulario, 0, ""},
    {"Agrelon",
     "ImprimeNotaAvulsaAgrelon",
     "ex_impressao_nota_avulsa_agrelon",
     {66, 166, {}, S12cpp, {}},
     D::SetupAntesQ1,
     N::AntesDoFormulario,
     0,
     "/*PRG #6418*/"},
};

// "SELECT" and the rest with the tag right after the first keyword.
QString comTag(const char* palavra, const QString& tag, const QString& resto) {
    return QString::fromLatin1(palavra) + (tag.isEmpty() ? QString() : u' ' + tag) + resto;
}

} // namespace

// The span covers the static table, so it stays valid for the whole program, but it must not be
// read from another file's static initialiser.
std::span<const MembroNotaAvulsa> MembrosNotaAvulsa() { return kMembros; }

// Compares names exactly, including case, and returns a reference into the static table, which
// callers may keep. `nome` must not be null.
const MembroNotaAvulsa& MembroNotaAvulsaPorNome(const char* nome) {
    for (const MembroNotaAvulsa& m : kMembros)
        if (std::strcmp(m.nome, nome) == 0) return m;
    // An unknown name ends the call, so a caller never goes on with another layout's page or
    // numbering.
    throw Exception(QStringLiteral("Layout de nota avulsa desconhecido: %1").arg(QLatin1String(nome)));
}

// The selected invoices are those listed in zelta.clausula_in under key 0, the same list SqlQ1
// reads. If they belong to several companies, the highest code is taken; if none is found, the
// result is null.
QString SqlQ0() {
    return QStringLiteral(
        "SELECT max(codigo_empresa) codigo_empresa\n  from zelta_mat.nota_saida\n"
        " where sequencial_nota_saida in (select numero from zelta.clausula_in where chave = 0)");
}

namespace {

// The address of an invoice's rural property on the forms.
QString enderecoPropriedade(VariacaoQ1::EnderecoPropriedade e) {
    // The switch has no default, so a compiler can warn about a new enumerator left out. ComNumero
    // leaves it to reach the return at the end.
    switch (e) {
    case VariacaoQ1::EnderecoPropriedade::SemNumero:
        return QStringLiteral("PROPRIEDADE_RURAL.ENDERECO");
    case VariacaoQ1::EnderecoPropriedade::NomeEEndereco:
        return QStringLiteral("PROPRIEDADE_RURAL.NOME||'-'||PROPRIEDADE_RURAL.ENDERECO");
    case VariacaoQ1::EnderecoPropriedade::ComNumero:
        break;
    }
    return QStringLiteral("PROPRIEDADE_RURAL.ENDERECO ||' '|| PROPRIEDADE_RURAL.NUMERO");
}

} // namespace

// Assembles the invoice query from fixed parts and the flags in `v`. A flag that brings in a table
// (`empresa`, `tipoPessoaTransportadora`, `condicaoEEspecie`) appears three times: in the columns,
// in the FROM list and in the join. The three places must change together, or the SQL becomes
// invalid or multiplies rows. The column aliases are the names that the layouts pass to
// NotaAvulsaCorrente::valor.
QString SqlQ1(const VariacaoQ1& v) {
    QString s = comTag("SELECT", v.tag, QStringLiteral(R"(
       NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_PEDIDO,
       NOTA_SAIDA.CODIGO_FORNECEDOR, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE, NOTA_SAIDA.DATA_SAIDA,
)"));
    // The departure time comes from the database server's clock, not from HoraEstacao.
    if (v.horaSaida) s += QStringLiteral("       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA,\n");
    // TIPO_FRETE is reduced to two values here: 'C' becomes '1', and anything else, null included,
    // becomes '2'. The FRETE_CAIXA column and the freight note of the continuous forms depend on
    // those values.
    s += QStringLiteral(
        R"(       NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,
       NOTA_SAIDA.DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.OBSERVACOES_LIVROS_FISCAIS,
       NOTA_SAIDA.OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS, NOTA_SAIDA.QUANTIDADE_VOLUMES,
       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA, NOTA_SAIDA.SITUACAO, NOTA_SAIDA.PRORROGACAO_VENCIMENTO,
       NOTA_SAIDA.DESCONTO_VALOR, NOTA_SAIDA.SEQUENCIAL_ROMANEIO,
       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C','1','2') TIPO_FRETE,
       NOTA_SAIDA.SEQUENCIAL_LANCAMENTO, NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.CODIGO_EMPRESA,
)");
    // Without this flag RAZAO_SOCIAL_EMPRESA and SIF are not in the row, and asking valor() for
    // them throws.
    if (v.empresa) s += QStringLiteral("       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n");
    if (v.vendaOrgaoPublico) s += QStringLiteral("       CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO,\n");
    if (v.tipoPessoaTransportadora)
        s += QStringLiteral("       ENTIDADE_TRANSPORTADORA.TIPO_ENTIDADE TIPO_PESSOA_TRANSP,\n");
    if (v.freteEPropriedade)
        s += QStringLiteral("       NOTA_SAIDA.ALIQUOTA_FRETE, NOTA_SAIDA.ID_PROPRIEDADE_RURAL,\n");
    // By default the client's name carries its code in front, as in "123 - NAME"; `nomeSemCodigo`
    // leaves the name alone.
    s += v.nomeSemCodigo ? QStringLiteral("       ENTIDADE.NOME NOME_CLIENTE,\n")
                         : QStringLiteral("       ENTIDADE.CODIGO_ENTIDADE ||' - '|| ENTIDADE.NOME NOME_CLIENTE,\n");
    s += QStringLiteral(
        R"(       CLIENTE.CODIGO_CLIENTE, CLIENTE.SEQUENCIAL_MODELO_ROTULO, CLIENTE.SEQUENCIAL_REGIAO_VENDA,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.NOME_FANTAZIA,
)");
    // The two forms treat a rural property differently. The first tests the property's own values
    // and falls back to the entity's address and district where they are null. The second tests
    // whether the invoice has a property at all: if so, it prints the property's address, built by
    // enderecoPropriedade, and leaves the district blank.
    s +=
        v.enderecoDescricaoPropriedade
            ? QStringLiteral(
                  R"(       NVL(PROPRIEDADE_RURAL.DESCRICAO, ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO) ENDERECO_CLIENTE,
       NVL(PROPRIEDADE_RURAL.BAIRRO, ENTIDADE.BAIRRO) BAIRRO_CLIENTE,
)")
            : QStringLiteral(
                  "       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.ENDERECO ||' '|| ENTIDADE.NUMERO, ") +
                  enderecoPropriedade(v.enderecoPropriedade) + QStringLiteral(R"() ENDERECO_CLIENTE,
       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.BAIRRO, '') BAIRRO_CLIENTE,
)");
    // Clients whose UF is 'EX' get an empty tax id. Under METODO_C the id comes from the entity,
    // and TRANSLATE drops the punctuation because those characters have no counterpart in its
    // second list: "12.345.678/0001-90" becomes "12345678000190". `propriedadeAgricola` picks the
    // registration column here and the schema of PROPRIEDADE_RURAL in the FROM list, so both must
    // test the same flag.
    s += QStringLiteral(
             R"(       DECODE(CONFIG_ZELTA.CALCULO_FATURAMENTO,'METODO_C',
              DECODE(ENTIDADE.UF,'EX','',TRANSLATE(ENTIDADE.CPF_CNPJ,'0123456789.-/','0123456789')),
              DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC)) CGC_CLIENTE,
       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.RG_INSCRICAO), PROPRIEDADE_RURAL.)") +
         (v.propriedadeAgricola ? QStringLiteral("INSCRICAO_ESTADUAL") : QStringLiteral("INSCRICAO_PRODUTOR")) +
         QStringLiteral(R"() INSCRICAO_ESTADUAL_CLIENTE,
       CLIENTE.E_MAIL,
       DECODE(ENTIDADE.UF,'EX','',ENTIDADE.FONE) FONE_CLIENTE,
       CLIENTE.FAX FAX_CLIENTE, CLIENTE.CEP_COBRANCA,
       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,ENTIDADE.CIDADE, C.DESCRICAO) CIDADE_CLIENTE,
       CLIENTE.CIDADE_COBRANCA, CLIENTE.CAIXA_POSTAL,
       CLIENTE.ENDERECO_COBRANCA ||' '|| CLIENTE.NUMERO_COBRANCA ENDERECO_COBRANCA,
       CLIENTE.BAIRRO_COBRANCA, CLIENTE.UF_COBRANCA,
       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL, DECODE(ENTIDADE.UF,'EX','',ENTIDADE.CEP), PROPRIEDADE_RURAL.CEP) CEP_CLIENTE,
       CLIENTE.E_MAIL_COBRANCA, CLIENTE.FONE_COBRANCA, CLIENTE.FAX_COBRANCA, CLIENTE.CAIXA_POSTAL_COBRANCA,
       CLIENTE.TIPO_PESSOA,
       DECODE(NOTA_SAIDA.ID_PROPRIEDADE_RURAL,NULL,DECODE(ENTIDADE.UF,'EX','',ENTIDADE.UF), C.UF) UF_CLIENTE,
       CLIENTE.CGC_MATRIZ, CLIENTE.CODIGO_CONTA_CONTABIL, CLIENTE.SUFRAMA, CLIENTE.LIMITE_CREDITO,
       CLIENTE.PONTO_REFERENCIA, TIPO_CLIENTE.DESCRICAO RAMO_ATIVIDADE,
       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,
       (CASE WHEN (TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE TRANSPORTADORA.RAZAO_SOCIAL END) RAZAO_SOCIAL_TRANSPORTADORA,
       TRANSPORTADORA.ENDERECO ||' '|| TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,
       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,
       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,
       TRANSPORTADORA.CGC CGC_TRANSPORTADORA, TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,
       TRANSPORTADORA.TELEFONE FONE_TRANSPORTADORA, TRANSPORTADORA.FAX FAX_TRANSPORTADORA,
       NOTA_SAIDA.PLACA_VEICULO, NOTA_SAIDA.OBSERVACOES_CORPO OBSERVACAO_NOTA,
       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA,
)");
    // Both descriptions come from outer-joined tables, so an invoice without a payment condition
    // or collection type still prints, with these columns null.
    if (v.condicaoEEspecie)
        s += QStringLiteral("       CP.DESCRICAO DESCRICAO_PAGAMENTO, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\n");
    s += QStringLiteral(
        R"(       ZELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,
       ZELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,
       ZELTA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,
       ZELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,
       ZELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,
)");
    // Adds up the service tax item by item, since each item has its own rate: 200.00 at 5% and
    // 100.00 at 2% give 12.00. An invoice without items gives null, not zero.
    if (v.valorIss)
        s += QStringLiteral(
            "       (SELECT SUM(VALOR_TOTAL * (ISS/100)) FROM ZELTA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA "
            "= "
            "NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS,\n");
    if (v.substituicao) {
        s += QStringLiteral(
            "       ZELTA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,\n");
        // The value is the same under both names; the flag only chooses the alias that the
        // member's layout asks for.
        s += QStringLiteral("       ZELTA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ") +
             (v.substituicaoComoImposto ? QStringLiteral("IMPOSTO_ICMS_SUBSTITUICAO,\n")
                                        : QStringLiteral("VALOR_ICMS_SUBSTITUICAO,\n"));
    }
    // The computed IPI is used unless it is exactly 0, in which case the amount stored on the
    // invoice takes its place. A null from the function is not 0, so it stays null.
    s +=
        QStringLiteral(
            R"(       DECODE(ZELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA),0,NOTA_SAIDA.VALOR_IPI,ZELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA)) VALOR_TOTAL_IPI
  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_FIN.CLIENTE, ZELTA_VEN.TRANSPORTADORA, ZELTA_VEN.CATEGORIA_PEDIDO,
       ZELTA.CONFIG_ZELTA, ZELTA_VEN.ENTIDADE, ZELTA_FIN.TIPO_CLIENTE, )") +
        (v.propriedadeAgricola ? QStringLiteral("ZELTA_AGR") : QStringLiteral("ZELTA_PEC")) +
        QStringLiteral(R"(.PROPRIEDADE_RURAL,
       ZELTA_FIN.CEP CEP, ZELTA_FIN.CIDADE C)");
    if (v.empresa) s += QStringLiteral(", ZELTA_FIS.EMPRESA E");
    if (v.tipoPessoaTransportadora) s += QStringLiteral(", ZELTA_VEN.ENTIDADE ENTIDADE_TRANSPORTADORA");
    if (v.condicaoEEspecie) s += QStringLiteral(", ZELTA_VEN.CONDICAO_PAGAMENTO CP, ZELTA_FIN.ESPECIE_COBRANCA EC");
    // The (+) marks are Oracle outer joins: an invoice with no carrier, client type or rural
    // property keeps its row, with those columns null. Dropping one would silently remove such
    // invoices from the run.
    s += QStringLiteral(R"(
 WHERE CLIENTE.CODIGO_CLIENTE =  NOTA_SAIDA.CODIGO_CLIENTE
   AND TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA
   AND CLIENTE.SEQUENCIAL_TIPO_CLIENTE = TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+)
   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO
   AND NOTA_SAIDA.ID_PROPRIEDADE_RURAL = PROPRIEDADE_RURAL.ID_PROPRIEDADE_RURAL(+)
   AND )");
    // The entity is the outer side for a member whose clients may have none.
    s += v.entidadeOpcional ? QStringLiteral("CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE(+)")
                            : QStringLiteral("CLIENTE.ID_ENTIDADE(+) = ENTIDADE.ID_ENTIDADE");
    // The property's city is reached through its postal code, so both steps must be outer joins;
    // an inner join on either would drop invoices without a property.
    s += QStringLiteral(R"(
   AND PROPRIEDADE_RURAL.CEP = CEP.CEP(+)
   AND CEP.CODIGO_CIDADE = C.ID_CIDADE(+))");
    // An inner join, unlike the optional ones: an invoice whose company is not in EMPRESA does not
    // come back.
    if (v.empresa) s += QStringLiteral("\n   AND NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA");
    if (v.tipoPessoaTransportadora)
        s += QStringLiteral("\n   AND TRANSPORTADORA.ID_ENTIDADE = ENTIDADE_TRANSPORTADORA.ID_ENTIDADE (+)");
    // Limits the run to the selection under key 0 and to invoices of origin 'M'. A selected
    // invoice of another origin is left out without a message.
    s += QStringLiteral(R"(
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)
   AND NOTA_SAIDA.ORIGEM = 'M')");
    if (v.condicaoEEspecie)
        s += QStringLiteral(R"(
   AND CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)    = NOTA_SAIDA.SEQUENCIAL_CONDICAO_PAGAMENTO
   AND EC.ID_ESPECIE_COBRANCA (+)             = NOTA_SAIDA.ID_ESPECIE_COBRANCA)");
    return s;
}

// The configuration decides which due date is printed: 'O' takes the original one and anything
// else the current one, while the rows are sorted by the current date in both cases. CONFIG_ZELTA
// is joined without a condition, so the query relies on that table having a single row; a second
// row would repeat each title.
QString SqlQ2(const QString& tag) {
    return comTag(
        "select", tag,
        QStringLiteral(
            R"( decode(c.impressao_vencimento_fat, 'O', t.data_vencimento_original, t.data_vencimento) data_vencimento,
       T.VALOR VALOR, T.NUMERO_TITULO
  FROM ZELTA.CONFIG_ZELTA C, ZELTA_MAT.NOTA_SAIDA N, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R,
       ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.ESPECIE_TITULO ESP_TIT
 WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
   AND ESP_TIT.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
 ORDER BY T.DATA_VENCIMENTO)"));
}

// An item whose unit is '0' shows zero quantity and zero unit value but keeps its total, so it
// still counts in the carried sum. `unidadeDoProduto` prefers the product's weight unit and falls
// back to the item's. `soMercadorias` keeps items of type 'P' and adds a constant TIPO column of
// 'I'. The sort keeps the items in their sequence on the invoice.
QString SqlQ3(const QString& tag, bool unidadeDoProduto, bool soMercadorias) {
    return comTag(
        "SELECT", tag,
        QStringLiteral(R"( NS.CODIGO_PRODUTO, NS.DESCRICAO,
       DECODE(NS.CODIGO_UNIDADE_MEDIDA,'0',0,NS.QUANTIDADE) QUANTIDADE, NS.PESO,
       (CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
       NS.VALOR_TOTAL, NS.INSS, NS.IRRF, NS.IPI, NS.IPI_VALOR, NS.ICMS, NS.CODIGO_SITUACAO_TRIBUTARIA,
)") +
            (unidadeDoProduto
                 ? QStringLiteral("       NVL(P.CODIGO_UNIDADE_PESO,NS.CODIGO_UNIDADE_MEDIDA) CODIGO_UNIDADE_MEDIDA,\n")
                 : QStringLiteral("       NS.CODIGO_UNIDADE_MEDIDA,\n")) +
            (soMercadorias ? QStringLiteral("       'I' TIPO,\n") : QString()) +
            QStringLiteral(R"(       CF.Codigo_Classificacao, P.Classificacao_Fiscal
  FROM ZELTA_MAT.ITEM_NOTA_SERVICO NS, ZELTA_VEN.PRODUTO P, ZELTA_FIS.CLASSIFICACAO_FISCAL CF
 WHERE SEQUENCIAL_NOTA_SAIDA         = :SEQ_NOTA
   AND P.Codigo_Produto (+)         = NS.Codigo_Produto
   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal
)") + (soMercadorias ? QStringLiteral("   AND NS.TIPO = 'P'\n") : QString()) +
            QStringLiteral(" ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"));
}

// Returns the part of the query from FROM onwards, so a caller puts its own SELECT list in front.
// It ends inside the WHERE clause, which lets SqlQ4 append further AND conditions. The RTRIM test
// drops blank notes, because Oracle treats an empty string as null.
QString SqlOrigemNotasGrupo() {
    return QStringLiteral(
        R"(  FROM ZELTA_VEN.ITEM_GRUPO_ICMS, ZELTA_VEN.GRUPO_ICMS, ZELTA_MAT.ESTADO, ZELTA_MAT.NOTA_SAIDA,
       ZELTA_MAT.ITEM_NOTA_SERVICO, ZELTA_FIN.CLIENTE, ZELTA_VEN.PRODUTO
 WHERE ESTADO.UF = CLIENTE.UF
   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS
   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS
   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
   AND NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO = ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO
   AND ITEM_NOTA_SERVICO.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
   AND PRODUTO.CODIGO_PRODUTO = ITEM_NOTA_SERVICO.CODIGO_PRODUTO
   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF
   AND ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA = ITEM_NOTA_SERVICO.CODIGO_SITUACAO_TRIBUTARIA
   AND RTRIM(ITEM_GRUPO_ICMS.OBSERVACAO) IS NOT NULL)");
}

// DISTINCT makes a note shared by several items print once. The query is wrapped in an inline view
// that is closed on the last line, so a new condition must be added before that point.
QString SqlQ4(const QString& tag, bool regimeDecreto49113) {
    QString s =
        comTag("SELECT", tag,
               QStringLiteral(" V.OBSERVACAO FROM (\nSELECT DISTINCT(ITEM_GRUPO_ICMS.OBSERVACAO) OBSERVACAO\n")) +
        SqlOrigemNotasGrupo();
    // Notes flagged 1 for the regime appear only for clients flagged 1 as well; notes flagged 0
    // appear for all clients. Notes with a null flag match neither side and are left out.
    if (regimeDecreto49113)
        s += QStringLiteral(
            "\n   AND (((ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1) AND (CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))"
            "\n        OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0))");
    return s + QStringLiteral("\n) V");
}

// DISTINCT merges tax rows that agree in all the listed columns. The observation is cut to 20
// characters in the database.
QString SqlQ5(const QString& tag) {
    return comTag("SELECT", tag,
                  QStringLiteral(R"( DISTINCT CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO,
       SUBSTR(OBSERVACOES,1,20) OBSERVACAO
  FROM ZELTA_FIS.TRIBUTACAO_SAIDA
 WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND CODIGO_TIPO_IMPOSTO = 1
   AND CODIGO_TIPO_TRIBUTACAO = 1)"));
}

// Lists each classification of the invoice once, however many items share it. The outer joins keep
// items without a product or classification, and these together give one row with both columns
// null.
QString SqlQ6(const QString& tag) {
    return comTag("SELECT", tag, QStringLiteral(R"( DISTINCT CF.Codigo_Classificacao Codigo_Classificacao,
       CF.codigo_ncm Classificacao_Fiscal
  FROM ZELTA_FIS.Classificacao_Fiscal CF, ZELTA_VEN.PRODUTO P, ZELTA_MAT.ITEM_NOTA_SERVICO NS
 WHERE CF.Id_Classificacao_Fiscal(+)       = P.Id_Classificacao_Fiscal
   AND P.Codigo_Produto(+)                 = NS.Codigo_Produto
   AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA)"));
}

// An empty selection gives 0, which matches no company code listed here.
int EmpresaDaSelecao() { return db::Query::scalar(SqlQ0(), {}, 0).toInt(); }

// Runs the query anew at each call and returns all its rows, so the result does not depend on `q`,
// which is gone on return. `parametro` must be written like the placeholder in `sql`, without the
// colon.
LinhasLayout LinhasDaNota(const QString& sql, const QString& parametro, const QVariant& nota) {
    db::Query q(QStringLiteral("Data_Base"));
    q.sql().setText(sql);
    q.paramByName(parametro).setValue(nota);
    q.open();
    return LinhasDoConjunto(q);
}

// Companies 2 and 6 print a fixed name in place of the one registered for the company; others
// print the name they were given.
QString NomeProdutor(int empresa, const QString& razaoSocialEmpresa) {
    if (empresa == 2) return kRazaoSocialGlacen;
    if (empresa == 6) return QStringLiteral("IND. COM. ALIM. NOVA VESPERA LTDA");
    return razaoSocialEmpresa;
}

QString TextoFreteCif(const QVariant& frete) { return kTextoFreteCif + Picture(kMascaraFreteCif, frete); }

// Steps over numbers whose last six digits are all zero, since a form that prints six digits would
// show 000000. 1000000 becomes 1000001, while 999999 and 1000010 stay as they are. A number of six
// digits or fewer is returned unchanged, 0 included.
double ProximoNumeroSaltandoZeros(double proximo, bool saltaZeros) {
    if (!saltaZeros) return proximo;
    const QString texto = core::Decimal::fromDouble(proximo).toString(0);
    if (texto.size() > 6 && texto.right(6) == QLatin1String("000000")) return proximo + 1;
    return proximo;
}

// Names worked out here are tested first, so they win over a query column of the same name. They
// must be written in upper case, whereas query columns are accepted in any case because the lookup
// raises them.
QVariant NotaAvulsaCorrente::valor(const QString& coluna) const {
    if (coluna == QLatin1String("NUMERO")) return numero;
    if (coluna == QLatin1String("DOCUMENTO")) return documento;
    if (coluna == QLatin1String("INSCRICAO")) return inscricao;
    if (coluna == QLatin1String("CFOP")) return CfopImpresso(linha.value(QStringLiteral("CODIGO_NATUREZA_OPERACAO")));
    // The freight box shows the amount only for TIPO_FRETE "2"; otherwise it prints "0,00" and not
    // a blank.
    if (coluna == QLatin1String("FRETE_CAIXA"))
        return linha.value(QStringLiteral("TIPO_FRETE")).toString() == QLatin1String("2")
                   ? Picture(QStringLiteral("###,###,##0.00"), linha.value(QStringLiteral("FRETE")))
                   : QStringLiteral("0,00");
    // The lookup needs the row's keys in upper case. A missing column throws, so a misspelt name
    // in a layout table is noticed at once and does not print as an empty box.
    const auto it = linha.find(coluna.toUpper());
    if (it == linha.end()) throw Exception(QStringLiteral("Coluna %1 ausente da consulta da nota.").arg(coluna));
    return it.value();
}

FonteDados NotaAvulsaCorrente::fonte() const {
    // The closure holds a pointer to this object, not a copy, so it sees later changes to the
    // number or document but must not outlive the invoice.
    return [this](const QString& coluna) { return valor(coluna); };
}

// Works on its own copy of the description and lists in it the columns that the invoice source can
// answer: those of the query, the five that valor() works out and those the member adds. A new
// computed name in valor() belongs in the list below too.
DescricaoLayout ComColunasDaNota(DescricaoLayout descricao, const NotaAvulsaCorrente& nota,
                                 std::initializer_list<const char*> calculadas) {
    QStringList colunas = nota.linha.keys();
    for (const char* c : {"NUMERO", "DOCUMENTO", "INSCRICAO", "CFOP", "FRETE_CAIXA"}) colunas.append(QString::fromLatin1(c));
    for (const char* c : calculadas) colunas.append(QString::fromLatin1(c));
    descricao.colunas.insert(kFonteNota, colunas);
    return descricao;
}

// Gives a layout its two basic sources: the invoice's fields and its additional observations. Both
// refer to `nota`, so the result must be used while that object is alive. Members add their own
// rows or replace these by key.
DadosLayout DadosNotaAvulsa(const NotaAvulsaCorrente& nota) {
    DadosLayout dados;
    dados.campos.insert(kFonteNota, nota.fonte());
    dados.linhas.insert(kFonteAdicionais, [&nota] {
        static const QString coluna = QStringLiteral("OBSERVACOES_ADICIONAIS");
        const QVariant texto = nota.valor(coluna);
        // A null observation gives no row at all; any other value gives one row under the column
        // name that a block's `campo` refers to.
        return texto.isNull() ? LinhasLayout{} : LinhasLayout{{{coluna, texto}}};
    });
    return dados;
}

// Reads the row directly, not through valor(), so a query without this column gives company 0 and
// does not throw. A custom query must supply it wherever numbering by company matters.
int NotaAvulsaCorrente::empresa() const { return linha.value(QStringLiteral("CODIGO_EMPRESA")).toInt(); }

// The key that the further queries and the marks are bound to. It is null if the query lacks the
// column, and no invoice is then matched by it.
QVariant NotaAvulsaCorrente::sequencial() const { return linha.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA")); }

// Passes the whole run to another layout when the selection's company has one. The first entry for
// that company wins. After that layout returns, the abort ends the caller's run, which would
// otherwise print the same invoices again; a normal return is therefore always false and means
// that the caller should print.
bool RepassaNotaAvulsa(std::span<const RepasseNotaAvulsa> repasses, QObject* owner, print::RDprint* impressora) {
    const int empresa = EmpresaDaSelecao();
    for (const RepasseNotaAvulsa& r : repasses)
        if (r.empresa == empresa) {
            r.layout(owner, impressora);
            zelta::abort();
        }
    return false;
}

namespace {

// The invoice's receivable titles take its number before their first "-".
void renumeraTitulos(const QString& tag, const QVariant& sequencial, double nota, const QString& database) {
    // Keeps the part of the title from its first hyphen on: with invoice number 1500, title
    // "1420-2" becomes "1500-2". It does not commit, because the change must stand or fall with
    // the invoice's own number.
    db::Query t(database);
    t.sql().setText(comTag("UPDATE", tag, QStringLiteral(R"( ZELTA_FIN.TITULO_RECEBER T
   SET T.NUMERO_TITULO = TO_CHAR(:nota)||SUBSTR(T.NUMERO_TITULO,ZELTA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida))")));
    // Bound as text without decimals, so the prefix does not depend on how the database would
    // write a floating-point number.
    t.paramByName(QStringLiteral("nota")).setValue(core::Decimal::fromDouble(nota).toString(0));
    t.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(sequencial);
    t.execSql();
}

// The numbering write of an invoice numbered before its form (the caller
// holds the numbering's unit of work).
void numeraNotaAvulsa(const QVariant& sequencial, double nota, const QVariant& uf) {
    // Writes the printed status, the client's UF and the number together, then the titles. The
    // status is 'I' even though the form is not yet printed, which is why MarcaSituacaoNotaAvulsa
    // must also accept 'I' when it runs afterwards.
    const QString base = QStringLiteral("Data_Base");
    db::Query q(base);
    q.sql().setText(
        QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA\n   SET SITUACAO = 'I', UF = :UF, NOTA_SAIDA = :nota\n"
                       " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    q.paramByName(QStringLiteral("UF")).setValue(uf);
    q.paramByName(QStringLiteral("nota")).setValue(nota);
    q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(sequencial);
    q.execSql();
    renumeraTitulos(QString(), sequencial, nota, base);
}

} // namespace

// Marks the invoice, renumbers its titles and, if asked, raises the company's number sequence, all
// in one transaction. Returns false when the invoice was already marked, and then changes nothing.
// `gravaNumero` also stores the number on the invoice; `sobeSequencia` set to false leaves the
// sequence alone, as the layouts that keep their number need.
bool MarcaNotaAvulsaImpressa(const QString& tag, const QVariant& sequencial, double nota, int empresa, bool gravaNumero,
                             const QString& database, bool sobeSequencia) {
    db::Database* base = db::Database::find(database);
    if (!base) throw Exception(QStringLiteral("Banco de dados %1 não encontrado.").arg(database));
    db::Transaction transacao(*base);
    db::Query q(database);
    // Only an invoice still unprinted is marked: a second workstation that
    // printed it meanwhile leaves the first one's mark and numbers alone.
    q.sql().setText(comTag("UPDATE", tag,
                           QStringLiteral(" ZELTA_MAT.NOTA_SAIDA\n   SET SITUACAO = 'I'") +
                               (gravaNumero ? QStringLiteral(", NOTA_SAIDA = :nota") : QString()) +
                               QStringLiteral("\n WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                                              "   AND NVL(SITUACAO, ' ') <> 'I'")));
    // The :nota placeholder is in the text only with this flag, so it is bound under the same
    // test.
    if (gravaNumero) q.paramByName(QStringLiteral("nota")).setValue(nota);
    q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(sequencial);
    q.execSql();
    // No row changed means another run got there first. Leaving before renumeraTitulos keeps the
    // titles in step with the number that run wrote.
    if (q.rowsAffected() == 0) return false;
    renumeraTitulos(tag, sequencial, nota, database);
    if (!sobeSequencia) {
        transacao.commit();
        return true;
    }
    // The sequence follows the highest number marked: an older invoice
    // printed late must not hand its successors' numbers out again.
    db::Query s(database);
    // With the sequence at 1050, marking invoice 1020 late leaves 1050, while marking 1051 raises
    // it to 1051. The NVL is needed because GREATEST returns null if either value is null.
    s.sql().setText(comTag("UPDATE", tag, QStringLiteral(R"( ZELTA_MAT.NOTA_SAIDA_SEQUENCIA
   SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)
 WHERE CODIGO_EMPRESA = :empresa)")));
    s.paramByName(QStringLiteral("nota")).setValue(nota);
    s.paramByName(QStringLiteral("empresa")).setValue(empresa);
    s.execSql();
    transacao.commit();
    return true;
}

// Marks one invoice by its status alone, without touching its number, and returns false if it was
// cancelled or changed since it was read. A missing `situacaoLida` is not the same as a null one:
// missing means that the query had no such column and skips the comparison, while null must still
// match a null status. There is no commit here; the callers in percorreNotas open and commit the
// transaction.
bool MarcaSituacaoNotaAvulsa(const QVariant& sequencial, const std::optional<QVariant>& situacaoLida, bool serieUnica,
                             const QString& database) {
    db::Query q(database);
    // As read, or marked already (by this run's numbering or another print);
    // a run whose rows carry no situation marks any invoice not cancelled.
    q.sql().setText(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA\n   SET SITUACAO = 'I'") +
                    (serieUnica ? QStringLiteral(",\n       SERIE = 'U'") : QString()) +
                    QStringLiteral("\n WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
                                   "   AND NVL(SITUACAO, ' ') <> 'C'\n"
                                   "   AND (NVL(SITUACAO, ' ') = NVL(:SITUACAO_LIDA, ' ') OR SITUACAO = 'I' OR :SEM_LEITURA = 1)"));
    q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(sequencial);
    q.paramByName(QStringLiteral("SITUACAO_LIDA")).setValue(situacaoLida.value_or(QVariant()));
    // Tells the SQL whether a status was read at all, since the null bound above cannot tell "not
    // read" from "read as null".
    q.paramByName(QStringLiteral("SEM_LEITURA")).setValue(situacaoLida ? 0 : 1);
    q.execSql();
    return q.rowsAffected() == 1;
}

QString AvisoNotaAvulsaNaoMarcada(const QStringList& notas) {
    // One invoice takes the singular sentence; several are joined with commas into the plural one.
    return (notas.size() == 1 ? QStringLiteral("A nota fiscal %1 foi cancelada ou alterada por outro usuário durante a "
                                               "impressão e não foi marcada como impressa: descarte o formulário dela.")
                              : QStringLiteral("As notas fiscais %1 foram canceladas ou alteradas por outro usuário "
                                               "durante a impressão e não foram marcadas como impressas: descarte os "
                                               "formulários delas."))
        .arg(notas.join(QStringLiteral(", ")));
}

namespace {

// Kept as a static inside a function so that it exists at its first use, even if that use comes
// from another file's initialiser.
std::function<QDateTime()>& relogioEstacao() {
    static std::function<QDateTime()> relogio;
    return relogio;
}

} // namespace

// Uses the replacement clock if one was set, and the system clock otherwise.
QDateTime HoraEstacao() { return relogioEstacao() ? relogioEstacao()() : QDateTime::currentDateTime(); }

// Passing an empty function brings the system clock back. The setting is shared by the whole
// process.
void DefineRelogioEstacao(std::function<QDateTime()> relogio) { relogioEstacao() = std::move(relogio); }

namespace {

// The invoice was marked by another workstation meanwhile: the number taken
// for it is given back.
struct JaMarcada {};

void mostraDialogoJanela() {
    // Declining the dialog ends the run through the abort, so callers need no return value to
    // check.
    if (!ExigeJanelaNotaAvulsa().ExecutaPrintDialog1()) zelta::abort();
}

// The marks a member writes once its job is printed.
using MarcasPendentes = std::vector<std::function<void()>>;

// Each invoice of the selection placed, numbered and marked (or its mark kept
// for the printed job).
void percorreNotas(const MembroNotaAvulsa& membro, const VariacaoQ1& q1, const QString& tag, db::Query& notas,
                   print::RDprint& impressora, TrabalhoImpressao& trabalho,
                   const std::function<void(NotaAvulsaCorrente&)>& imprimeNota, MarcasPendentes& pendentes);

// Ends the job; the pending marks are written if (and only once) it prints.
void fechaMarcandoAoImprimir(print::RDprint& impressora, TrabalhoImpressao& trabalho, MarcasPendentes& pendentes) {
    if (pendentes.empty()) {
        trabalho.fechar();
        return;
    }
    // The user's own handler is kept so that it can be called after the marks and put back at the
    // end.
    const std::function<void()> anterior = impressora.OnImpresso;
    // Shared because std::function copies what it holds: all copies of the handler then empty the
    // same list. The move also leaves `pendentes` empty, so a second call for the same run does
    // not queue these marks again.
    auto marcas = std::make_shared<MarcasPendentes>(std::move(pendentes));
    impressora.OnImpresso = [marcas, anterior] {
        // The list is emptied before the marks run, so if the event fires twice, for example on
        // two prints of one job, the second finds nothing to write.
        MarcasPendentes feitas;
        feitas.swap(*marcas);
        for (const auto& marca : feitas) marca();
        if (anterior) anterior();
    };
    // The job is closed with the temporary handler in place. The former one is restored on both
    // ways out, or a later job on the same printer would still carry this run's handler.
    try {
        trabalho.fechar();
    } catch (...) {
        impressora.OnImpresso = anterior;
        throw;
    }
    impressora.OnImpresso = anterior;
}

} // namespace

// Runs a whole layout: dialogs, page setup, the invoice query, then each invoice in turn and the
// close of the job. The member's dialog value only changes the order of the first steps.
// Cancelling any dialog ends the run before an invoice is numbered or marked. `imprimeNota` places
// a single invoice; page breaks between invoices, numbers and marks are handled here.
void ExecutaNotaAvulsa(const MembroNotaAvulsa& membro, const VariacaoQ1& q1, print::RDprint& impressora,
                       const std::function<void(NotaAvulsaCorrente&)>& imprimeNota) {
    if (membro.dialogo == DialogoNotaAvulsa::ImpressaoAntes) mostraDialogoJanela();
    // Optional because the job may be opened before or after the query, depending on the member.
    std::optional<TrabalhoImpressao> trabalho;
    const auto abreTrabalho = [&] {
        AplicaPagina(impressora, membro.pagina);
        // The minimums can enlarge the member's page but not shrink it: 66 lines with a minimum of
        // 72 give 72. This must follow AplicaPagina, which sets the page that they are compared
        // with.
        impressora.TamanhoQteLinhas = std::max(impressora.TamanhoQteLinhas, q1.linhasMinimas);
        impressora.TamanhoQteColunas = std::max(impressora.TamanhoQteColunas, q1.colunasMinimas);
        if (q1.previewLigado) impressora.OpcoesPreview.Preview = true;
        trabalho.emplace(impressora);
        if (membro.dialogo == DialogoNotaAvulsa::Setup || membro.dialogo == DialogoNotaAvulsa::ImpressaoAposQ1ESetup ||
            membro.dialogo == DialogoNotaAvulsa::SetupAntesQ1) {
            // The component's own cancel event may do anything or nothing: a
            // refusal still ends the run here, before any invoice is marked,
            // and the job it opened is discarded.
            if (!impressora.Setup()) zelta::abort();
        }
    };
    // These members ask for the printer before the query runs, so a refusal costs no database
    // work. The test on `trabalho` further down then keeps the job from being opened twice.
    if (membro.dialogo == DialogoNotaAvulsa::SetupAntesQ1) abreTrabalho();
    db::Query notas(QStringLiteral("Data_Base"));
    // A member's own SQL replaces SqlQ1 entirely, so it must supply the columns read by name in
    // percorreNotas, such as SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA and CODIGO_EMPRESA.
    notas.sql().setText(q1.sqlProprio.isEmpty() ? SqlQ1(q1) : q1.sqlProprio);
    for (auto it = q1.parametros.begin(); it != q1.parametros.end(); ++it)
        notas.paramByName(it.key()).setValue(it.value());
    notas.open();
    notas.first();
    // Shown after the query has opened, so a query that fails does so before the user is asked
    // anything.
    if (membro.dialogo == DialogoNotaAvulsa::ImpressaoAposQ1 ||
        membro.dialogo == DialogoNotaAvulsa::ImpressaoAposQ1ESetup)
        mostraDialogoJanela();
    if (!trabalho) abreTrabalho();
    const QString tag = QString::fromLatin1(membro.tag);
    MarcasPendentes pendentes;
    try {
        percorreNotas(membro, q1, tag, notas, impressora, *trabalho, imprimeNota, pendentes);
    } catch (...) {
        // By default an error leaves without closing the job here. With this flag the forms
        // already placed are sent, along with their pending marks, and the error still goes on to
        // the caller.
        if (q1.enviaFormulariosEmErro) fechaMarcandoAoImprimir(impressora, *trabalho, pendentes);
        throw;
    }
    notas.close();
    fechaMarcandoAoImprimir(impressora, *trabalho, pendentes);
}

namespace {

void percorreNotas(const MembroNotaAvulsa& membro, const VariacaoQ1& q1, const QString& tag, db::Query& notas,
                   print::RDprint& impressora, TrabalhoImpressao& trabalho,
                   const std::function<void(NotaAvulsaCorrente&)>& imprimeNota, MarcasPendentes& pendentes) {
    // Tells numeradaPorOutro whether the job holds a finished form worth sending.
    bool algumaImpressa = false;
    while (!notas.eof()) {
        // The number starts at 0 and the document and registration empty; they are filled below,
        // before `imprimeNota` reads them through valor().
        NotaAvulsaCorrente nota{impressora, LinhaDoConjunto(notas), 0, QString(), QString()};
        const QString situacao = nota.linha.value(QStringLiteral("SITUACAO")).toString().trimmed();
        nota.numero = nota.linha.value(QStringLiteral("NOTA_SAIDA")).toDouble();
        // An invoice already at 'I' is a reprint and keeps the number it has.
        bool numera = (membro.numero == NumeroNotaAvulsa::NaImpressao ||
                       membro.numero == NumeroNotaAvulsa::NaImpressaoSaltaZeros) &&
                      situacao != QLatin1String("I");
        if (numera) {
            const QVariant controle = LeConfiguracao(QStringLiteral("controla_formulario"));
            // A new number is given only if the setting exists and is 0. A null setting is tested
            // first so that it does not count as zero.
            numera = !controle.isNull() && db::values::toDecimal(controle) == 0;
        }
        // Created for each invoice and alive until the end of its turn, so a number reserved
        // before the form is placed can be recorded after it by the same object.
        NumeracaoImpressao numeracao;
        // Keeps the invoice as the query read it, so that reserving and recording can notice a
        // number given by another workstation since then.
        const NotaLida lida = NotaSaidaLida(notas);
        // Returns nothing when the query has no SITUACAO column and a possibly null value when it
        // has, the distinction MarcaSituacaoNotaAvulsa needs.
        auto situacaoLida = [](const NotaAvulsaCorrente& n) -> std::optional<QVariant> {
            const auto it = n.linha.constFind(QStringLiteral("SITUACAO"));
            if (it == n.linha.cend()) return std::nullopt;
            return it.value();
        };
        auto avisaNaoMarcada = [](const NotaAvulsaCorrente& n) {
            ui::Dialogs::messageDlg(AvisoNotaAvulsaNaoMarcada({core::Decimal::fromDouble(n.numero).toString(0)}),
                                    ui::mtWarning, ui::mbOK);
        };
        // Numbered by another workstation since the run read it: the forms
        // before it go out, this one is neither numbered nor printed.
        auto numeradaPorOutro = [&](const NotaNumeradaPorOutro& e) {
            ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtWarning, ui::mbOK);
            // With none before it the job is dropped: not even a blank sheet feeds.
            if (algumaImpressa) fechaMarcandoAoImprimir(impressora, trabalho, pendentes);
            // Leaves the loop, so the code after each catch block that calls this is not reached
            // with an invoice left unnumbered.
            zelta::abort();
        };
        try {
            if (numera)
                nota.numero = ProximoNumeroSaltandoZeros(numeracao.reserva(nota.empresa(), lida),
                                                         membro.numero == NumeroNotaAvulsa::NaImpressaoSaltaZeros);
        } catch (const NotaNumeradaPorOutro& e) {
            numeradaPorOutro(e);
        }
        // The other numbering mode: the number is reserved and committed before printing. Here too
        // an invoice at 'I' keeps its number.
        bool antesDoFormulario = membro.numero == NumeroNotaAvulsa::AntesDoFormulario && situacao != QLatin1String("I");
        // Members with this flag number only when the setting is 0, by the same test as above; the
        // others number each unprinted invoice.
        if (antesDoFormulario && q1.numeraSoComControleZero) {
            const QVariant controle = LeConfiguracao(QStringLiteral("controla_formulario"));
            antesDoFormulario = !controle.isNull() && db::values::toDecimal(controle) == 0;
        }
        if (antesDoFormulario) {
            // Committed before the form is placed, so the lock is not held
            // while it prints; a failure undoes it all and ends the run.
            NumeracaoImpressao antes;
            try {
                // Skips numbers ending in six zeros for all members of this mode, whereas the
                // other mode does so only for NaImpressaoSaltaZeros.
                nota.numero = ProximoNumeroSaltandoZeros(antes.reserva(nota.empresa(), lida), true);
                // The invoice and its titles are written inside `grava`, so they are recorded
                // together with the number or not at all.
                antes.grava(nota.empresa(), nota.numero, lida, [&] {
                    numeraNotaAvulsa(nota.sequencial(), nota.numero, nota.linha.value(QStringLiteral("UF_CLIENTE")));
                });
            } catch (const NotaNumeradaPorOutro& e) {
                numeradaPorOutro(e);
            }
        }
        const QString tipo = nota.linha.value(QStringLiteral("TIPO_PESSOA")).toString();
        // Worked out once for each invoice, since both depend on the person type; layouts read
        // them as DOCUMENTO and INSCRICAO.
        nota.documento = DocumentoCliente(tipo, nota.linha.value(QStringLiteral("CGC_CLIENTE")).toString());
        nota.inscricao =
            InscricaoCliente(tipo, nota.linha.value(QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")).toString());
        try {
            imprimeNota(nota);
            // Set only after the form was placed without an exception, so a form that failed does
            // not count as one.
            algumaImpressa = true;
        } catch (const CapacidadeExcedida&) {
            ui::Dialogs::messageDlg(kMensagemCapacidade, ui::mtInformation, ui::mbOK);
            // The forms of the invoices already marked go out; this one and
            // the rest stay unprinted and unmarked.
            fechaMarcandoAoImprimir(impressora, trabalho, pendentes);
            zelta::abort();
        }
        // The number was committed before the form, so what is left is to confirm the status and
        // to warn if the invoice was cancelled while it printed.
        if (membro.numero == NumeroNotaAvulsa::AntesDoFormulario) {
            // A reprint writes nothing.
            if (situacao != QLatin1String("I")) {
                db::Database* base = db::Database::find(QStringLiteral("Data_Base"));
                if (!base) throw Exception(QStringLiteral("Banco de dados Data_Base não encontrado."));
                db::Transaction transacao(*base);
                const bool marcada = MarcaSituacaoNotaAvulsa(nota.sequencial(), situacaoLida(nota), false);
                transacao.commit();
                if (!marcada) avisaNaoMarcada(nota);
            }
        } else if (membro.marca == MarcaNotaAvulsa::Situacao) {
            // Every print marks, each invoice committed on its own so a run
            // that stops keeps the marks of the forms already sent.
            const QVariant controle = LeConfiguracao(QStringLiteral("controla_formulario"));
            // The series 'U' is written only when this is false, that is, when the setting is null
            // or not 0.
            const bool controleZero = !controle.isNull() && db::values::toDecimal(controle) == 0;
            db::Database* base = db::Database::find(QStringLiteral("Data_Base"));
            if (!base) throw Exception(QStringLiteral("Banco de dados Data_Base não encontrado."));
            db::Transaction transacao(*base);
            // The result is kept and the warning shown after the commit, so the transaction is not
            // held open while the user reads the message.
            const bool marcada =
                MarcaSituacaoNotaAvulsa(nota.sequencial(), situacaoLida(nota), !controleZero);
            transacao.commit();
            if (!marcada) avisaNaoMarcada(nota);
        } else if (membro.marca == MarcaNotaAvulsa::NumeradaAoImprimir) {
            // Nothing is written yet: the mark waits in the list until the job has really printed.
            // The values are copied into the closure because `nota` is gone by then.
            if (situacao != QLatin1String("I"))
                pendentes.push_back([tag, seq = nota.sequencial(), numero = nota.numero, empresa = nota.empresa()] {
                    MarcaNotaAvulsaImpressa(tag, seq, numero, empresa);
                });
        } else if (situacao != QLatin1String("I")) {
            // The number reserved at the start of this turn is recorded only now, with the form
            // placed. The mark runs inside `grava`, and the exception turns "already marked" into
            // a failure that takes the number back too.
            if (numera) {
                try {
                    numeracao.grava(nota.empresa(), nota.numero, lida, [&] {
                        if (!MarcaNotaAvulsaImpressa(tag, nota.sequencial(), nota.numero, nota.empresa(), true))
                            throw JaMarcada{};
                    });
                } catch (const JaMarcada&) {
                    // grava undid its write and freed the number.
                } catch (const NotaNumeradaPorOutro&) {
                    // The same: the other workstation's number stands.
                }
            } else if (membro.marca == MarcaNotaAvulsa::NumeroMantido)
                MarcaNotaAvulsaImpressa(tag, nota.sequencial(), nota.numero, nota.empresa(), true,
                                        QStringLiteral("Data_Base"), false);
            else
                MarcaNotaAvulsaImpressa(tag, nota.sequencial(), nota.numero, nota.empresa());
        }
        notas.next();
        // The page break comes after moving on and only if another invoice follows, so the job
        // does not end with a blank page.
        if (!notas.eof()) impressora.Novapagina();
    }
}

} // namespace

} // namespace zelta::layouts
