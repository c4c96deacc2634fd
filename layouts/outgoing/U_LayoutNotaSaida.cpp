#include "layouts/DadosNotaFaturada.h"
#include "layouts/DescricaoLayout.h"
#include "layouts/DescricaoVerificada.h"
#include "layouts/NumeracaoImpressao.h"
#include "layouts/PosicoesLayout.h"
#include "layouts/TextosLayout.h"
#include "layouts/TrabalhoImpressao.h"
#include "layouts/outgoing/U_LayoutNotaSaida.h"

#include "frame/U_ZELTA.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Values.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <memory>
#include <optional>

namespace zelta::layouts {

namespace {

const QString kSelecao =
    QStringLiteral(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0)");
const QString kOrdem = QStringLiteral(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");

// The company of the grid's current row (not of the printed invoices).
int empresaDaLinhaAtual(NotaParaImprimir& janela) {
    if (!janela.Q_Nota_Fiscal.active() || janela.Q_Nota_Fiscal.eof())
        return 0;
    return db::Query::scalar(QStringLiteral(" SELECT /*PRG#6197*/ codigo_empresa\n   FROM zelta_mat.nota_saida\n"
                                            "  WHERE sequencial_nota_saida = :nota_saida"),
                             {{QStringLiteral("nota_saida"),
                               janela.Q_Nota_Fiscal.fieldByName("SEQUENCIAL_NOTA_SAIDA").value()}},
                             0)
        .toInt();
}

} // namespace

namespace {
// The names ValorNotaSaida computes rather than reads from the print query.
const char* const kCalculadasNotaSaida[] = {"numero_nota_inicial", "CFOP",   "DOCUMENTO_CLIENTE", "INSCRICAO_CLIENTE",
                                            "SELO",                "PEDIDO", "CLIENTE_RODAPE",    "VALOR_RODAPE"};
} // namespace

QVariant ValorNotaSaida(NotaParaImprimir& janela, const QString& c) {
    const db::Query& q = janela.Q_Imprime_Nota;
    if (c == QLatin1String("numero_nota_inicial")) return janela.numero_nota_inicial;
    if (c == QLatin1String("CFOP")) return CfopImpresso(ValorColuna(q, "CODIGO_NATUREZA_OPERACAO"));
    if (c == QLatin1String("DOCUMENTO_CLIENTE"))
        return DocumentoCliente(ValorColuna(q, "TIPO_PESSOA").toString(), ValorColuna(q, "CGC_CLIENTE").toString());
    if (c == QLatin1String("INSCRICAO_CLIENTE"))
        return InscricaoCliente(ValorColuna(q, "TIPO_PESSOA").toString(),
                                ValorColuna(q, "INSCRICAO_ESTADUAL_CLIENTE").toString());
    if (c == QLatin1String("SELO"))
        return QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + ValorColuna(q, "SELO_FISCAL").toString();
    if (c == QLatin1String("PEDIDO"))
        return QStringLiteral("Pedido No. - ") + AplicaFormato(ValorColuna(q, "NUMERO_PEDIDO"), {});
    if (c == QLatin1String("CLIENTE_RODAPE"))
        return (QStringLiteral("Cliente: ") + ValorColuna(q, "NOME_CLIENTE").toString()).left(60);
    if (c == QLatin1String("VALOR_RODAPE"))
        return QStringLiteral("Valor Total: ") +
               Picture(QStringLiteral("###,###,##0.00"), ValorColuna(q, "VALOR_TOTAL"));
    return q.fieldByName(c).value();
}

QString TituloRenumerado(double nota, const QString& antigo) {
    const int traco = antigo.indexOf(u'-');
    return QString::number(qint64(nota)) + (traco < 0 ? QString() : antigo.mid(traco));
}

LinhasLayout LinhasItensNota(NotaParaImprimir& janela) {
    db::Query& itens = janela.Q_Item_Nota;
    itens.close();
    itens.sql().clear();
    itens.sql().setText(janela.Q_Item_Nota_Frig.sql().text());
    itens.open(
        {{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), ValorColuna(janela.Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA")}});
    itens.first();
    return LinhasDoConjunto(itens);
}

bool ObservacaoMarchant(NotaParaImprimir& janela) {
    return ContagemSeAberta(janela.Q_VerificaMarchant) > 0 || ContagemSeAberta(janela.Q_VerificaDistribuicao) > 0;
}

LinhasLayout LinhasObservacoesNota(NotaParaImprimir& janela) {
    db::Query& obs = janela.Q_Observacao;
    obs.close();
    obs.sql().setText(
        (ObservacaoMarchant(janela) ? janela.Q_ObservacaoMarchant : janela.Q_Observacao_MetodoC).sql().text());
    obs.open({{QStringLiteral("sequencial_nota_saida"), ValorColuna(janela.Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA")}});
    return LinhasDoConjunto(obs);
}

LinhasLayout LinhasResumoNota(NotaParaImprimir& janela) {
    janela.Q_Resumo.open(
        {{QStringLiteral("Sequencial_nota_saida"), ValorColuna(janela.Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA")}});
    return LinhasDoConjunto(janela.Q_Resumo);
}

LinhasLayout LinhasNcmNota(const QString& tag, const QVariant& sequencialNota) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral(" SELECT %1 DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ").arg(tag),
                      QStringLiteral("        CF.CODIGO_NCM Classificacao_Fiscal "),
                      QStringLiteral("   FROM Zelta_Fis.Classificacao_Fiscal CF, "),
                      QStringLiteral("        ZELTA_VEN.PRODUTO P, "),
                      QStringLiteral("        ZELTA_VEN.ITEM_SAIDA_PRODUTO NS "),
                      QStringLiteral("  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal "),
                      QStringLiteral("    AND P.Sequencial_Produto                = NS.Sequencial_Produto "),
                      QStringLiteral("    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA ")});
    q.open({{QStringLiteral("SEQ_NOTA"), sequencialNota}});
    return LinhasDoConjunto(q);
}

void InsereLinhasNotaSaida(DadosLayout& dados, NotaParaImprimir& janela, const QString& tag, LinhasLayout& itens) {
    NotaParaImprimir* j = &janela;
    dados.linhas.insert(QStringLiteral("itens"), [j, &itens] {
        itens = LinhasItensNota(*j);
        return itens;
    });
    dados.linhas.insert(QStringLiteral("observacoes"), [j] { return LinhasObservacoesNota(*j); });
    dados.linhas.insert(QStringLiteral("resumo"), [j] { return LinhasResumoNota(*j); });
    dados.linhas.insert(QStringLiteral("ncm"), [j, tag] {
        return LinhasNcmNota(tag, ValorColuna(j->Q_Imprime_Nota, "SEQUENCIAL_NOTA_SAIDA"));
    });
}

int TipoFaturamento(const QString& especie, const QString& categoria) {
    const QString e = especie.trimmed();
    const QString c = categoria.trimmed();
    if (e == QLatin1String("NS") && c == QLatin1String("99"))
        return 4;
    if (e == QLatin1String("NA") && c == QLatin1String("150"))
        return 5;
    return 3;
}

QString PortaTipoFaturamento(int tipo, const QString& tag) {
    const QVariant porta = db::Query::scalar(
        QStringLiteral(" SELECT %1 porta_impressora FROM ZELTA_VEN.TIPO_FATURAMENTO \n  WHERE id_tipo_faturamento = :tipo_faturamento ")
            .arg(tag),
        {{QStringLiteral("tipo_faturamento"), tipo}}, QVariant());
    if (porta.isNull()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há cadastro de porta para impressão para o tipo de faturamento."),
                                ui::mtWarning, ui::mbOK);
        zelta::abort();
    }
    return porta.toString().trimmed();
}

QString SerieImpressao(const QString& tag, const QVariant& empresa) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral("select %1 controla_numeracao_nota, serie from zelta_ven.parametros ").arg(tag),
                      QStringLiteral(" where codigo_empresa = :empresa ")});
    q.open({{QStringLiteral("empresa"), empresa}});
    const bool controla = !q.eof() && q.fieldByName("controla_numeracao_nota").asInteger() != 0;
    return controla ? q.fieldByName("serie").asString() : QStringLiteral("1");
}

void GravaNotaImpressa(const QString& tag, const QVariant& sequencialNota, const QVariant& sequencialPedido,
                       const QString& serie) {
    db::Query q(DataBaseName());
    q.sql().setLines({QStringLiteral(" BEGIN "), QStringLiteral(" UPDATE %1 ZELTA_MAT.NOTA_SAIDA ").arg(tag),
                      QStringLiteral("    SET SITUACAO = 'I', "), QStringLiteral("        SERIE    = :serie  "),
                      QStringLiteral("  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; "),
                      QStringLiteral(" UPDATE %1 ZELTA_VEN.PEDIDO ").arg(tag),
                      QStringLiteral("    SET DATA_IMPRESSAO_NOTA = SYSDATE "),
                      QStringLiteral("  WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido; "), QStringLiteral(" COMMIT; "),
                      QStringLiteral(" END; ")});
    q.paramByName(QStringLiteral("serie")).setValue(serie);
    q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(sequencialNota.toDouble());
    q.paramByName(QStringLiteral("sequencial_pedido")).setValue(sequencialPedido.toDouble());
    q.execSql();
}

std::function<void()> GravacaoNotaImpressa(const db::DataSet& nota) {
    const QString serie = SerieImpressao(QString(), ValorColuna(nota, "CODIGO_EMPRESA"));
    if (ValorColuna(nota, "SITUACAO").toString().trimmed() == QLatin1String("I")) return {};
    const QVariant seq = ValorColuna(nota, "SEQUENCIAL_NOTA_SAIDA");
    const QVariant pedido = ValorColuna(nota, "SEQUENCIAL_PEDIDO");
    return [seq, pedido, serie] { GravaNotaImpressa(QString(), seq, pedido, serie); };
}

bool IsentoSuframa(const db::DataSet& nota) {
    const QVariant validade = ValorColuna(nota, "DATA_VALIDADE_SUFRAMA");
    return ValorColuna(nota, "VALIDA_SUFRAMA").toInt() != 0 &&
           !ValorColuna(nota, "SUFRAMA").toString().trimmed().isEmpty() && !validade.isNull() &&
           ValorColuna(nota, "DATA_EMISSAO").toDate() <= validade.toDate();
}

Condicoes CondicoesNotaSaida(NotaParaImprimir& j, const db::DataSet& nota, const QVariantHash& linhaAtual) {
    const bool suframa = IsentoSuframa(nota);
    const bool estrangeiro = ValorColuna(nota, "TIPO_PESSOA").toString().trimmed() == QLatin1String("E");
    Condicoes condicoes;
    condicoes.insert(QStringLiteral("suframa"), [suframa] { return suframa; });
    condicoes.insert(QStringLiteral("estrangeiro"), [estrangeiro] { return estrangeiro; });
    condicoes.insert(QStringLiteral("primeiraOrdem"), [&nota] {
        return ValorColuna(nota, "ORDEM_CARREGAMENTO") == ValorColuna(nota, "MENOR_ORDEM_CARREGAMENTO");
    });
    condicoes.insert(QStringLiteral("descontoSuframa"), [&linhaAtual] {
        return db::values::toDecimal(linhaAtual.value(QStringLiteral("DESCONTO_SUFRAMA"))) != 0;
    });
    condicoes.insert(QStringLiteral("freteZerado"), [&j] {
        return ValorSeAberta(j.Q_Parametros, "IMPRIME_FRETE_NOTA").toInt() == 0 &&
               ValorSeAberta(j.Q_Frete, "TIPO_FRETE").toInt() != 1;
    });
    condicoes.insert(QStringLiteral("inscricaoTransportadora"), [&nota] {
        const QString i = ValorColuna(nota, "INSCRICAO_ESTADUAL_TRANSP").toString().trimmed();
        return !i.isEmpty() && i != QLatin1String("0");
    });
    return condicoes;
}

QString CgcTransportadoraFormatado(const db::DataSet& nota) {
    QString cgc = ValorColuna(nota, "CGC_TRANSPORTADORA").toString();
    if (cgc == QLatin1String(".")) return cgc;
    const QString tipo = ValorColuna(nota, "TIPO_PESSOA_TRANSP").toString().trimmed();
    if (tipo == QLatin1String("J")) return FormataCNPJ(cgc);
    if (tipo == QLatin1String("F")) return FormataCPF(cgc);
    return cgc;
}

QString ListaIdsValidada(const QString& lista) {
    static const QRegularExpression ids(QStringLiteral("^\\d+(,\\d+)*$"));
    const QString limpa = lista.trimmed();
    if (!limpa.isEmpty() && !ids.match(limpa).hasMatch())
        throw Exception(QStringLiteral("Lista de notas inválida para impressão: %1").arg(limpa));
    return limpa;
}

namespace {

void abreSelecao(NotaParaImprimir& janela, const LayoutNotaSaida& layout) {
    db::Query& notas = janela.Q_Imprime_Nota;
    notas.close();
    notas.sql().clear();
    if (layout.selecao == LayoutNotaSaida::Selecao::Chave0) {
        notas.sql().setText(janela.sql_impressao);
        notas.sql().add(kSelecao);
        notas.sql().add(kOrdem);
    } else {
        notas.sql().setText(layout.sqlProprio + ListaIdsValidada(janela.clausula_in) + u')');
        notas.sql().add(layout.ordemPropria);
    }
    notas.open();
    notas.first();
}

// The member's description checked with the columns its invoice source reads.
void verificaColunasNota(const db::Query& notas, const LayoutNotaSaida& layout) {
    if (!layout.colunasNota) return;
    DescricaoLayout d = layout.descricao;
    QStringList colunas = ColunasDoConjunto(notas);
    for (const char* c : kCalculadasNotaSaida) colunas.append(QString::fromLatin1(c));
    d.colunas.insert(QStringLiteral("nota"), colunas + layout.colunasNota->calculadas);
    VerificaDescricao(layout.colunasNota->layout, d);
}

// Opens a job and, when the member asks, the kit's set-up dialog.
void abreTrabalho(print::RDprint& impressora, const LayoutNotaSaida& layout, std::optional<TrabalhoImpressao>& trabalho) {
    trabalho.emplace(impressora);
    if (layout.setup && !impressora.Setup() && layout.setupObrigatorio)
        zelta::abort();
}

// Sends the job; the write-back runs if, and only once, the job reaches the printer.
void fechaGravandoAoImprimir(print::RDprint& impressora, TrabalhoImpressao& trabalho,
                             const std::function<void()>& gravacao) {
    if (!gravacao) {
        trabalho.fechar();
        return;
    }
    const std::function<void()> anterior = impressora.OnImpresso;
    auto pendente = std::make_shared<std::function<void()>>(gravacao);
    impressora.OnImpresso = [pendente, anterior] {
        std::function<void()> agora;
        agora.swap(*pendente);
        if (agora) agora();
        if (anterior) anterior();
    };
    struct Restaura {
        print::RDprint& p;
        std::function<void()> anterior;
        ~Restaura() { p.OnImpresso = anterior; }
    } restaura{impressora, anterior};
    trabalho.fechar();
}

// A member's own SELECT may leave a column out.
QVariant valorSeHouver(const db::DataSet& q, const char* coluna) {
    const db::Field* f = q.findField(QString::fromLatin1(coluna));
    return f ? f->value() : QVariant();
}

// What a run that refused an invoice tells the clerk once its paper left:
// each refusal, then every invoice that went out and the number it carries.
struct RelatoImpressao {
    QStringList recusas;
    QList<std::pair<QVariant, double>> impressas; // sequential, number printed

    void mostra(bool preview) const {
        if (recusas.isEmpty()) return;
        QString texto = recusas.join(u'\n') + QStringLiteral("\n\n");
        if (impressas.isEmpty()) {
            texto += preview ? QStringLiteral("Nenhuma nota foi visualizada nesta estação.")
                             : QStringLiteral("Nenhuma nota foi impressa nesta estação.");
        } else {
            texto += preview ? QStringLiteral("Visualizadas nesta estação:")
                             : QStringLiteral("Impressas nesta estação:");
            for (const auto& [sequencial, numero] : impressas)
                texto += QStringLiteral("\n- sequencial %1 com o número %2")
                             .arg(sequencial.toString(), QString::number(qint64(numero)));
        }
        ui::Dialogs::messageDlg(texto, ui::mtWarning, ui::mbOK);
    }
};

} // namespace

void ExecutaLayoutNotaSaida(NotaParaImprimir** forma, const LayoutNotaSaida& layout) {
    if (!forma || !*forma)
        throw Exception(QStringLiteral("Janela de notas faturadas não informada."));
    NotaParaImprimir& janela = **forma;
    // A list with no invoice prints nothing (its SELECT would not even run).
    if (layout.selecao == LayoutNotaSaida::Selecao::ClausulaIn && ListaIdsValidada(janela.clausula_in).isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhuma nota selecionada para impressão."), ui::mtInformation,
                                ui::mbOK);
        return;
    }

    const int empresa = empresaDaLinhaAtual(janela);
    for (const auto& repasse : layout.descricao.repasses)
        if (repasse.empresa == empresa) {
            repasse.layout(forma);
            zelta::abort();
        }

    if (layout.dialogoImpressora && !janela.PrintDialog1.execute())
        return;
    print::RDprint& impressora = janela.*layout.impressora;
    AplicaDescricao(impressora, layout.descricao);
    if (layout.preview)
        impressora.OpcoesPreview.Preview = *layout.preview;

    std::optional<TrabalhoImpressao> trabalho;
    if (layout.umTrabalho && layout.dialogoImpressora)
        abreTrabalho(impressora, layout, trabalho); // the job opens before the rows
    abreSelecao(janela, layout);
    verificaColunasNota(janela.Q_Imprime_Nota, layout);
    for (const auto& m : layout.membrosPorNota) verificaColunasNota(janela.Q_Imprime_Nota, m.layout());
    if (layout.umTrabalho && !trabalho)
        abreTrabalho(impressora, layout, trabalho);

    db::Query& notas = janela.Q_Imprime_Nota;
    RelatoImpressao relato;
    // In a run of one job the invoices before a failure are already written
    // back: their pages are sent, never discarded with the failing one.
    try {
        while (!notas.eof()) {
            if (layout.portaPorFaturamento) {
                const int tipo = TipoFaturamento(notas.fieldByName("ESPECIE").asString(),
                                                 notas.fieldByName("CATEGORIA_PEDIDO_NOTA").asString());
                impressora.PortaComunicacao = PortaTipoFaturamento(tipo, layout.tagPorta);
            }
            const LayoutNotaSaida* membro = &layout;
            if (!layout.membrosPorNota.empty() && !layout.umTrabalho) {
                const int daNota = notas.fieldByName("CODIGO_EMPRESA").value().toInt();
                for (const auto& m : layout.membrosPorNota)
                    if (m.empresa == daNota) membro = &m.layout();
                AplicaDescricao(impressora, membro->descricao);
            }
            if (!layout.umTrabalho) abreTrabalho(impressora, *membro, trabalho);
            const int primeiraPagina = impressora.pagina();
            const QVariant sequencial = valorSeHouver(notas, "SEQUENCIAL_NOTA_SAIDA");
            janela.numero_impresso = valorSeHouver(notas, "NOTA_SAIDA").toDouble();
            std::function<void()> gravacao;
            try {
                if (membro->imprimeNota)
                    membro->imprimeNota(janela, impressora);
                else if (membro->imprimeNotaGravaAoImprimir)
                    gravacao = membro->imprimeNotaGravaAoImprimir(janela, impressora);
            } catch (const NotaNumeradaPorOutro& e) {
                // Its paper never leaves, alone or in the shared job; the run goes on.
                if (layout.umTrabalho)
                    impressora.DescartarPaginasDesde(primeiraPagina);
                else
                    trabalho.reset();
                relato.recusas.append(e.message());
                notas.next();
                continue;
            }
            relato.impressas.append({sequencial, janela.numero_impresso});
            notas.next();
            if (!layout.umTrabalho) {
                fechaGravandoAoImprimir(impressora, *trabalho, gravacao);
                trabalho.reset();
            } else if (!notas.eof()) {
                impressora.Novapagina();
            }
        }
    } catch (...) {
        if (layout.umTrabalho && trabalho) trabalho->fechar();
        relato.mostra(impressora.OpcoesPreview.Preview);
        throw;
    }
    // A shared job whose every invoice was refused holds no sheet to send.
    if (trabalho && relato.impressas.isEmpty() && !relato.recusas.isEmpty())
        trabalho.reset();
    if (trabalho)
        trabalho->fechar();
    notas.close();
    relato.mostra(impressora.OpcoesPreview.Preview);
}

NumeroNotaSaida::NumeroNotaSaida(NotaParaImprimir& janela, const RegraNumeracao& regra)
    : janela_(janela), regra_(regra), numeracao_(DataBaseName()) {}

namespace {

const RegraNumeracao& regraDa(const DescricaoLayout& d) {
    if (!d.numeracao) throw Exception(QStringLiteral("Layout sem regra de numeração na impressão."));
    return *d.numeracao;
}

} // namespace

NumeroNotaSaida::NumeroNotaSaida(NotaParaImprimir& janela, const DescricaoLayout& descricao)
    : NumeroNotaSaida(janela, regraDa(descricao)) {}

double NumeroNotaSaida::determina(int empresa, bool preview, const QString& situacao) {
    grava_ = GravaNaImpressao(regra_, preview, situacao);
    lida_ = NotaSaidaLida(janela_.Q_Imprime_Nota);
    // Under form control too the invoice is read again under the lock before
    // its page is composed: one numbered meanwhile never reaches the paper.
    if (janela_.controla_formulario == 0)
        janela_.numero_nota_inicial = numeracao_.reserva(empresa, lida_);
    else
        numeracao_.trava(empresa, lida_);
    // A number that will not be written back holds no lock while the page prints.
    if (!grava_)
        numeracao_.libera();
    janela_.numero_impresso = janela_.numero_nota_inicial;
    return janela_.numero_nota_inicial;
}

void NumeroNotaSaida::grava(double sequencialNota, double sequencialPedido, int empresa) {
    grava(empresa, [&](double nota) {
        db::Query& q = janela_.Q_Atualiza_Nota;
        q.paramByName(QStringLiteral("nota")).setValue(nota);
        q.paramByName(QStringLiteral("sequencial_nota_saida")).setValue(sequencialNota);
        q.paramByName(QStringLiteral("sequencial_pedido")).setValue(sequencialPedido);
        q.paramByName(QStringLiteral("empresa")).setValue(empresa);
        q.execSql();
    });
}

void NumeroNotaSaida::grava(int empresa, const std::function<void(double nota)>& escrita) {
    if (!grava_)
        return;
    const double nota = janela_.numero_nota_inicial;
    numeracao_.grava(empresa, nota, lida_, [&] { escrita(nota); });
    if (janela_.controla_formulario > 0)
        janela_.numero_nota_inicial = nota + 1;
}

} // namespace zelta::layouts
