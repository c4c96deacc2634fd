#include "billing/U_Nota_Faturada.h"

#include "frame/U_ZELTA.h"
#include "layouts/ChamadaLayout.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

namespace zelta {

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

namespace {

// The invoice header the layouts print; it ends with its join conditions and
// blank lines, so that the layouts can append " AND ..." and " ORDER BY ...".
const char* const kSqlImprimeNota = R"(SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,
       NOTA_SAIDA.SEQUENCIAL_PEDIDO, PEDIDO.NUMERO_PEDIDO, PEDIDO.CODIGO_EMPRESA, NOTA_SAIDA.SEQUENCIAL_ROMANEIO,
       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE,
       NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA, NOTA_SAIDA.DATA_EMISSAO, NOTA_SAIDA.DATA_SAIDA,
       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA, NOTA_SAIDA.CODIGO_CLIENTE, CLIENTE.NOME NOME_CLIENTE,
       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CLIENTE.CNPJ CGC_CLIENTE,
       DECODE(LENGTH(CLIENTE.CNPJ), 14, 'J', 'F') TIPO_PESSOA, CLIENTE.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,
       CLIENTE.ENDERECO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE, CLIENTE.CEP CEP_CLIENTE,
       CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.UF UF_CLIENTE, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.TOTAL_PRODUTOS,
       NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS, NOTA_SAIDA.VALOR_IPI VALOR_TOTAL_IPI, NOTA_SAIDA.OBSERVACOES,
       NOTA_SAIDA.OBSERVACOES_CORPO, PEDIDO.OBSERVACAO_NOTA, NOTA_SAIDA.QUANTIDADE_VOLUMES,
       NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.PESO_BRUTO
  FROM ZELTA_MAT.NOTA_SAIDA, ZELTA_VEN.PEDIDO, ZELTA_FIN.CLIENTE
 WHERE PEDIDO.SEQUENCIAL_PEDIDO(+) = NOTA_SAIDA.SEQUENCIAL_PEDIDO
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE

)";

// Printed, numbered, its order's print date, the order's titles renumbered
// (the part of the old number from its first "-" kept), and the company's
// last number. The unit of work that holds the numbering lock commits it.
const char* const kSqlAtualizaNota = R"(BEGIN
  UPDATE ZELTA_MAT.NOTA_SAIDA
     SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota
   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;
  UPDATE ZELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;
  UPDATE ZELTA_FIN.TITULO_RECEBER
     SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))
   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido
                                          AND NVL(R.TITULO_ADIANTAMENTO, 0) = 0
                                          AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);
  UPDATE ZELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota WHERE CODIGO_EMPRESA = :empresa;
END;)";

const char* const kSqlAtualizaTitulo = R"(BEGIN
  UPDATE ZELTA_FIN.TITULO_RECEBER
     SET NUMERO_TITULO = TO_CHAR(:nota) || DECODE(INSTR(NUMERO_TITULO, '-'), 0, NULL, SUBSTR(NUMERO_TITULO, INSTR(NUMERO_TITULO, '-')))
   WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER
                                         FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R
                                        WHERE R.SEQUENCIAL_PEDIDO = :sequencial_pedido
                                          AND NVL(R.SEQUENCIAL_NOTA_SAIDA, :sequencial_nota_saida) = :sequencial_nota_saida);
END;)";

void projeta(print::RDprint& r, int linhas, int colunas, print::TamanhoLPP lpp, print::TamanhoFonte fonte,
             TF_Nota_Faturada* janela) {
    r.TamanhoQteLinhas = linhas;
    r.TamanhoQteColunas = colunas;
    r.TamanhoQteLPP = lpp;
    r.FonteTamanhoPadrao = fonte;
    r.UsaGerenciadorImpr = true;
    r.PortaComunicacao = QStringLiteral("LPT1");
    r.OnCancel = [janela] { janela->RDprintCancel(); };
}

} // namespace

TF_Nota_Faturada::TF_Nota_Faturada(QWidget* owner)
    : TF_EntryGrid2(owner), Q_Nota_Fiscal(DataBaseName(), QStringLiteral("Q_Nota_Fiscal")),
      Q_Imprime_Nota(DataBaseName(), QStringLiteral("Q_Imprime_Nota")),
      Q_Item_Nota(DataBaseName(), QStringLiteral("Q_Item_Nota")),
      Q_Observacao(DataBaseName(), QStringLiteral("Q_Observacao")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_Atualiza_Nota(DataBaseName(), QStringLiteral("Q_Atualiza_Nota")),
      Q_Atualiza_Titulo(DataBaseName(), QStringLiteral("Q_Atualiza_Titulo")),
      Q_Total(DataBaseName(), QStringLiteral("Q_Total")), Q_Peso_Romaneio(DataBaseName(), QStringLiteral("Q_Peso_Romaneio")),
      Q_ItemPedidoLote(DataBaseName(), QStringLiteral("Q_ItemPedidoLote")),
      Q_VerificaMarchant(DataBaseName(), QStringLiteral("Q_VerificaMarchant")),
      Q_VerificaDistribuicao(DataBaseName(), QStringLiteral("Q_VerificaDistribuicao")),
      Q_Distribuido(DataBaseName(), QStringLiteral("Q_Distribuido")),
      Q_VerificaBExcluir(DataBaseName(), QStringLiteral("Q_VerificaBExcluir")),
      Q_Romaneio(DataBaseName(), QStringLiteral("Q_Romaneio")),
      Q_VerificaFreteCTRC(DataBaseName(), QStringLiteral("Q_VerificaFreteCTRC")) {
    projeta(RDprint, 72, 170, print::Seis, print::S20cpp, this);
    projeta(RDprint1, 64, 80, print::Oito, print::S17cpp, this);
    projeta(RDprint2, 66, 80, print::Seis, print::S12cpp, this);
    projeta(RDprint3, 66, 80, print::Seis, print::S12cpp, this);
    projeta(RDprint4, 66, 80, print::Seis, print::S10cpp, this);
    Q_Imprime_Nota.sql().setText(QString::fromUtf8(kSqlImprimeNota));
    sql_impressao = Q_Imprime_Nota.sql().text();
    Q_Parametros.sql().setText(QStringLiteral("SELECT /*PRG#4493*/ * FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"));
    Q_Atualiza_Nota.sql().setText(QString::fromUtf8(kSqlAtualizaNota));
    Q_Atualiza_Titulo.sql().setText(QString::fromUtf8(kSqlAtualizaTitulo));
    montaTela();
    fireCreate();
}

TF_Nota_Faturada::~TF_Nota_Faturada() {
    if (F_Nota_Faturada == this)
        F_Nota_Faturada = nullptr;
}

void TF_Nota_Faturada::RDprintCancel() { zelta::abort(); }

QString TF_Nota_Faturada::RetRec(const QString& texto, int largura) const {
    return texto.size() >= largura ? texto : QString(largura - texto.size(), u' ') + texto;
}

void TF_Nota_Faturada::b_imprime_notaClick() {
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    LimpaClausulaIn(0);
    clausula_in.clear();
    QStringList outras;
    for (const NotaSelecionada& nota : selecao) {
        const QString situacao = nota.situacao.trimmed();
        if (situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Denegada"))
            continue;
        const QString ramo = db::Query::scalar(QStringLiteral("SELECT E.RAMO_ATIVIDADE FROM ZELTA_FIS.EMPRESA E, ZELTA_MAT.NOTA_SAIDA NS"
                                                              " WHERE E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA"
                                                              "   AND NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
                                               {{QStringLiteral("NOTA"), nota.sequencialNotaSaida}})
                                 .toString()
                                 .trimmed();
        if (ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"))
            InsereClausulaIn(0, nota.sequencialNotaSaida);
        else
            outras << QString::number(qint64(nota.sequencialNotaSaida));
    }
    clausula_in = outras.join(u',');
    if (controla_formulario > 0) {
        QString numero = QString::number(qint64(numero_nota_inicial));
        if (!ui::Dialogs::inputQuery(QStringLiteral("Formulário Inicial"), QStringLiteral("Número do formulário Inicial:"), numero))
            zelta::abort();
        bool ok = false;
        const double valor = numero.trimmed().toDouble(&ok);
        if (!ok) {
            ui::Dialogs::messageDlg(QStringLiteral("Número Inválido!"), ui::mtError, ui::mbOK);
            zelta::abort();
        }
        numero_nota_inicial = valor;
    }
    void* endereco = nullptr;
    try {
        endereco = layouts::EnderecoLayout(LeConfiguracao(QStringLiteral("imprime_nota_saida")).toString());
    } catch (const layouts::ErroCarregandoDll& e) {
        ui::Dialogs::messageDlg(e.message(), ui::mtError, ui::mbOK);
        return;
    }
    F_Nota_Faturada = this;
    reinterpret_cast<LayoutNotaSaidaFn>(endereco)(&F_Nota_Faturada);
    Ativa_Query(romaneio);
}

} // namespace zelta
