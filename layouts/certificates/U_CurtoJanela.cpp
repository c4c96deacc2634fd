#include "layouts/certificates/U_CurtoJanela.h"

#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "layouts/certificates/U_CertificadoCalfora.h"
#include "layouts/certificates/U_CertificadoContrato.h"
#include "layouts/certificates/U_CertificadoCurto.h"
#include "platform/core/Exception.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>

namespace zelta::layouts {

namespace {

QString campo(const TF_CertificadoInspecao& f, const char* nome) {
    return f.Q_Relatorio.fieldByName(QString::fromLatin1(nome)).asString();
}

// The edit's text when, trimmed, it is not empty; else the row's value.
QString editado(const QLineEdit* e, const QString& linha) { return e->text().trimmed().isEmpty() ? linha : e->text(); }

// Memo1's lines as the memo counts them: none for an empty text, and a last
// line break does not open another.
QStringList linhasMemo(const QPlainTextEdit* memo) {
    QString texto = memo->toPlainText();
    if (texto.isEmpty()) return {};
    if (texto.endsWith(u'\n')) texto.chop(1);
    return texto.split(u'\n');
}

} // namespace

MembroCurtoJanela MembroCurtoJanela::Itens(int F, int P, int descricao, int peso, int quantidade, int natureza,
                                           int larguraQuantidade) {
    MembroCurtoJanela m;
    m.F = F;
    m.P = P;
    m.item.descricao = descricao;
    m.item.peso = peso;
    m.item.quantidade = quantidade;
    m.item.natureza = natureza;
    m.item.larguraQuantidade = larguraQuantidade;
    return m;
}

void MembroCurtoJanela::pecas(FonteObs fonte, const QString& juncaoTextos, int largura, int coluna) {
    notas = NotasCurtas2::Pecas;
    fonteObs = fonte;
    juncao = juncaoTextos;
    W = largura;
    colPecas = coluna;
}

void MembroCurtoJanela::linhasMemo(int asteriscos, int coluna) {
    notas = NotasCurtas2::LinhasMemo;
    K = asteriscos;
    colFechamento = coluna;
}

void MembroCurtoJanela::continuaEm(ContinuaCurta onde, int coluna) {
    continua = onde;
    colContinua = coluna;
}

std::function<void(ImpressaoCurtaJanela&)> QuadroCurto(std::span<const CelulaCurta> celulas, int linhaDepois) {
    return [celulas, linhaDepois](ImpressaoCurtaJanela& p) { ImprimeQuadroCurto(p, celulas, linhaDepois); };
}

void ImprimeComLotes(TF_CertificadoInspecao& f, const QString& tagLotes, const std::function<void()>& impressao) {
    MarcacaoLotes lotes(TipoDocumentoCertificado(f.ZozazoRadioGroup1->ItemIndex()), f.NumeroDocumento, tagLotes);
    if (!f.Q_Relatorio.isEmpty()) lotes.marcaSelecao();
    impressao();
    lotes.conclui();
}

ImpressaoCurtaJanela::ImpressaoCurtaJanela(TF_CertificadoInspecao& forma, MembroCurtoJanela membro)
    : f(forma), m(std::move(membro)) {
    if (m.P <= 0 || m.F <= 0 || (m.notas == NotasCurtas2::Pecas && m.W <= 0) || !m.bloco)
        throw Exception(QStringLiteral("Geometria de layout curto inválida: %1 linhas a partir da linha %2.").arg(m.P).arg(m.F));
}

bool ImpressaoCurtaJanela::cheia(bool itens) const {
    switch (m.fimFolha) {
    case FimFolhaCurta::Cheia: return R - m.F == m.P;
    case FimFolhaCurta::CheiaOuMais: return R - m.F >= m.P;
    case FimFolhaCurta::Seguinte: return itens ? R + 1 - m.F >= m.P : R - m.F == m.P;
    case FimFolhaCurta::Nunca: return false;
    }
    return false;
}

void ImpressaoCurtaJanela::fimFolha(int linhaContinua) {
    m.bloco(*this);
    if (m.continua == ContinuaCurta::Atual)
        f.RDprint1.ImpF(R, m.colContinua, kContinuaCurta, print::comp17);
    else if (m.continua == ContinuaCurta::UltimaImpressa)
        f.RDprint1.ImpF(linhaContinua, m.colContinua, kContinuaCurta, print::comp17);
    R = m.F;
    f.RDprint1.Novapagina();
    peso = quantidade = core::Decimal(0);
}

void ImpressaoCurtaJanela::imprime() {
    db::DataSet& q = f.Q_Relatorio;
    metodoC = LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() == QStringLiteral("METODO_C");
    q.first();
    consignatario = campo(f, "CONSIGNATARIO");
    remetente = campo(f, "REMETENTE");
    embarcador = campo(f, "EMBARCADOR");
    switch (m.cabecalho) {
    case CabecalhoCurto::Linha: break;
    case CabecalhoCurto::Edicao:
        remetente = editado(f.edit_remetente, remetente);
        embarcador = editado(f.edit_embarcador, embarcador);
        [[fallthrough]];
    case CabecalhoCurto::SoConsignatario: consignatario = editado(f.edit_consignatario, consignatario); break;
    case CabecalhoCurto::EdicaoAparada:
        if (!f.edit_consignatario->text().trimmed().isEmpty()) consignatario = f.edit_consignatario->text().trimmed();
        break;
    }
    if (m.corteConsignatario > 0) consignatario = consignatario.left(m.corteConsignatario);
    destino = campo(f, "DESTINO");
    data = m.data == DataCurta::Edicao && f.dataEmissao().isValid() ? f.dataEmissao() : QDate::currentDate();

    ImprimeComLotes(f, m.tagLotes, [this] { itensENotas(); });
}

void ImpressaoCurtaJanela::itensENotas() {
    db::DataSet& q = f.Q_Relatorio;
    R = m.F;
    peso = quantidade = core::Decimal(0);
    int itens = 0;
    const std::vector<Posicao> item = PosicoesItemCurto(m.item);
    while (!q.eof()) {
        if (cheia(true)) fimFolha(ultimaImpressa_);
        print::RDprint& p = f.RDprint1;
        const QVariantHash linha = LinhaDoConjunto(q);
        ImprimeMapa(p, item, [&linha](const QString& coluna) { return linha.value(coluna); }, R);
        const QString validade = m.validade ? campo(f, "PRODUCAO_VALIDADE_PRODUTO").trimmed() : QString();
        if (!validade.isEmpty() && f.CheckBox1->isChecked()) {
            ++R;
            p.ImpF(R, 7, validade + ReplicaCaractere(u'*', std::max(0, 150 - int(validade.size()))), print::comp17);
        }
        quantidade += q.fieldByName("QUANTIDADE").asDecimal();
        peso += q.fieldByName("PESO").asDecimal();
        q.next();
        ultimaImpressa_ = R++;
        ++itens;
        f.Consignatario_Primeiro = consignatario;
        f.Destino_Primeiro = destino;
        f.Total_Formulario_Qtde = quantidade;
        f.Total_Formulario_Peso = peso;
        // Past the last row the report keeps the last row's values.
        f.VerificaDiversosCertificado(campo(f, "CONSIGNATARIO"), campo(f, "DESTINO"), metodoC);
    }
    if (m.notas == NotasCurtas2::LinhasMemo)
        notasLinhas(itens);
    else
        notasPecas();
    m.bloco(*this);
}

void ImpressaoCurtaJanela::notasLinhas(int itens) {
    const QStringList linhas = linhasMemo(f.Memo1);
    const bool fecha = m.fechamentoSoAntesDe > 0 ? (!linhas.isEmpty() || itens < m.fechamentoSoAntesDe) && R != m.F
                                                 : !linhas.isEmpty() || R - m.F < m.P;
    if (fecha) {
        if (cheia(false)) fimFolha(R);
        if (R != m.F) f.RDprint1.ImpF(R++, m.colFechamento, ReplicaCaractere(u'*', m.K), print::normal);
    }
    bool primeira = true;
    for (const QString& linha : linhas) {
        if (cheia(false)) fimFolha(R);
        // The label stands in front of the text, which starts six columns on.
        const QString rotulo = primeira || R == m.F ? QStringLiteral("OBS : ") : QString(6, u' ');
        f.RDprint1.ImpF(R++, 6, rotulo + linha, print::normal);
        primeira = false;
    }
}

void ImpressaoCurtaJanela::notasPecas() {
    const QString obsGeral = f.edObsGeral->text().trimmed(), memo = f.Memo1->toPlainText().trimmed();
    QString texto;
    switch (m.fonteObs) {
    case FonteObs::Memo: texto = memo; break;
    case FonteObs::ObsGeralMemoDBMemo:
        texto = obsGeral + m.juncao + memo + m.juncao + f.DBMemo1->toPlainText().trimmed();
        break;
    case FonteObs::ObsGeralMemoObsPedido: texto = obsGeral + m.juncao + memo + m.juncao + f.edObsPedido->text().trimmed(); break;
    }
    for (const QString& peca : PecasObsCurtas(texto, m.W)) {
        if (cheia(false)) fimFolha(R);
        f.RDprint1.ImpF(R++, m.colPecas, peca, print::comp17);
    }
    while (R - m.F < m.P) f.RDprint1.ImpF(R++, m.colPecas, ReplicaCaractere(u'*', m.W), print::comp17);
}

void ImprimeQuadroCurto(ImpressaoCurtaJanela& p, std::span<const CelulaCurta> celulas, int linhaDepois) {
    TF_CertificadoInspecao& f = p.f;
    const bool transferencia = f.CheckBox2->isChecked();
    const auto sobrepoe = [](const QLineEdit* e, const QString& valor) { return e->text().isEmpty() ? valor : e->text(); };
    const auto oudiversos = [&f](const QString& digitado, const QString& valor) {
        return !digitado.isEmpty() ? digitado : f.ImprimeDiversos ? QStringLiteral("DIVERSOS") : valor;
    };
    const auto origem = [&f, transferencia] {
        if (transferencia) return f.edtEstabelecimentoOrigem->text();
        const QString estabelecimento = campo(f, "ESTABELECIMENTO_ORIGEM");
        return !estabelecimento.isEmpty() ? estabelecimento
                                          : campo(f, "MARCA") + QStringLiteral(" - S.I.F ") + campo(f, "SIF");
    };
    for (const CelulaCurta& c : celulas) {
        switch (c.quando) {
        case QuandoCurto::Sempre: break;
        case QuandoCurto::MetodoC: if (!p.metodoC) continue; break;
        case QuandoCurto::ForaMetodoC: if (p.metodoC) continue; break;
        case QuandoCurto::Transferencia: if (!transferencia) continue; break;
        case QuandoCurto::SemTransferencia: if (transferencia) continue; break;
        }
        const QString fixo = c.texto ? QString::fromUtf8(c.texto) : QString();
        QString t;
        switch (c.valor) {
        case ValorCurto::Texto: t = fixo; break;
        case ValorCurto::Notas: t = sobrepoe(f.edit_notas, campo(f, "NOTAS")); break;
        case ValorCurto::Serie: t = f.edSerie->text(); break;
        case ValorCurto::Peso: t = ValorAlinhado(p.peso, "#,##0.000", 15); break;
        case ValorCurto::Quantidade: t = ValorAlinhado(p.quantidade, "#,##0.00", 9); break;
        case ValorCurto::Quantidade3: t = ValorAlinhado(p.quantidade, "#,##0.000", 9); break;
        case ValorCurto::Graus: t = f.edGrau1->text() + u' ' + f.edGrau2->text(); break;
        case ValorCurto::PontoEmbarque: t = transferencia ? f.edtPontoEmbarque->text() : campo(f, "PONTO_EMBARQUE"); break;
        case ValorCurto::Remetente: t = transferencia ? f.edtRemetente->text() : p.remetente; break;
        case ValorCurto::RemetenteLinha: t = transferencia ? f.edtRemetente->text() : campo(f, "REMETENTE"); break;
        case ValorCurto::Marca: t = transferencia ? f.edtMarca->text() : campo(f, "MARCA"); break;
        case ValorCurto::MarcaTransferencia: t = f.edtMarca->text(); break;
        case ValorCurto::MarcaLinha: t = campo(f, "MARCA"); break;
        case ValorCurto::Consignatario: t = oudiversos(f.edit_consignatario->text(), p.consignatario); break;
        case ValorCurto::Consignatario34: t = oudiversos(f.edit_consignatario->text().left(34), p.consignatario); break;
        case ValorCurto::Origem: t = origem(); break;
        case ValorCurto::OrigemForaMetodoC:
        case ValorCurto::OrigemSoMetodoC:
            if (!transferencia && p.metodoC == (c.valor == ValorCurto::OrigemForaMetodoC)) continue;
            t = origem();
            break;
        case ValorCurto::Embarcador: t = transferencia ? f.edtEmbarcador->text() : p.embarcador; break;
        case ValorCurto::EmbarcadorLinha: t = transferencia ? f.edtEmbarcador->text() : campo(f, "EMBARCADOR"); break;
        case ValorCurto::EmbarcadorLayout: t = p.embarcador; break;
        case ValorCurto::Placa: t = QStringLiteral("RODOVIARIO - ") + campo(f, "PLACA_VEICULO"); break;
        case ValorCurto::Meio: t = campo(f, "MEIO_TRANSPORTE"); break;
        case ValorCurto::Destino: t = oudiversos(f.edit_destino->text(), campo(f, "DESTINO")); break;
        case ValorCurto::HoraLacre:
            if (!f.temHoraLacre()) continue;
            t = f.ZozazoDateTimeEdit3->time().toString(QStringLiteral("HH:mm:ss"));
            break;
        case ValorCurto::Lacre: t = campo(f, "NUMERO_LACRE"); break;
        case ValorCurto::Vias:
            if (f.edVias->value() <= 0) continue;
            t = Picture(QStringLiteral("00"), f.edVias->value());
            break;
        case ValorCurto::ViasSempre: t = Picture(QStringLiteral("00"), f.edVias->value()); break;
        case ValorCurto::Cidade24: t = AlinhaDireita(campo(f, "CIDADE"), 24); break;
        case ValorCurto::CidadeVirgula24: t = AlinhaDireita(campo(f, "CIDADE") + u',', 24); break;
        case ValorCurto::CidadeEmpresa30:
            t = AlinhaDireita((f.Q_Empresa.active() ? f.Q_Empresa.fieldByName("CIDADE").asString() : QString()) + u',', 30);
            break;
        case ValorCurto::ListaSif:
        case ValorCurto::ReabreSif: {
            f.Q_SIF.close();
            f.Q_SIF.open();
            if (c.valor == ValorCurto::ReabreSif) continue;
            // The list moves along from the cell's column; the layout's own offset stays as it was.
            int desloca = 0;
            for (f.Q_SIF.first(); !f.Q_SIF.eof(); f.Q_SIF.next(), desloca += 5)
                f.RDprint1.ImpF(c.linha, c.coluna + desloca, fixo + f.Q_SIF.fieldByName("SIF").asString(), c.fonte);
            continue;
        }
        case ValorCurto::Obs1:
        case ValorCurto::Obs2:
            t = PecaObservacao82(campo(f, "OBSERVACAO_CERTIFICADO"), c.valor == ValorCurto::Obs1 ? 0 : 1);
            if (t.isEmpty()) continue;
            break;
        case ValorCurto::Dia: t = p.data.toString(QStringLiteral("dd")); break;
        case ValorCurto::Mes: t = MesExtenso(p.data.month()); break;
        case ValorCurto::Ano4: t = p.data.toString(QStringLiteral("yyyy")); break;
        case ValorCurto::Ano2: t = p.data.toString(QStringLiteral("yy")); break;
        }
        f.RDprint1.ImpF(c.linha, c.coluna, t, c.fonte);
    }
    if (linhaDepois > 0) p.R = linhaDepois;
}

} // namespace zelta::layouts
